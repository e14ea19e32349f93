// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace ombrix::widgets {

/** A picture from the resources, the colour of its bottom-left pixel made transparent.
 *  Where the resources also hold its drawing at twice the size (`name@2x.png`), the icons
 *  below made from the returned pixmap, or from a copy of it, carry that drawing too, so
 *  that a screen scaled by 1.5 or 2 shows a sharp picture. */
QPixmap loadPicture(const QString& resource);

/** The 2× drawing that came with `picture` from loadPicture (device pixel ratio 2); null
 *  when there is none. */
QPixmap doubleOf(const QPixmap& picture);

/** The 16 × 16 image at `index` of a picture holding its images side by side. */
QPixmap imageAt(const QPixmap& picture, int index, int width = 16);

/** An icon of a picture of one image. */
QIcon oneImageIcon(const QPixmap& picture);

/** A button icon from a picture of two images: normal, disabled. */
QIcon twoImageIcon(const QPixmap& picture);

/** A toggle's icon from four images: up, disabled, pressed, down. */
QIcon fourImageIcon(const QPixmap& picture);

} // namespace ombrix::widgets
