// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace ombrix::widgets {

/** A picture from the resources, the colour of its bottom-left pixel made transparent. */
QPixmap loadPicture(const QString& resource);

/** The 16 × 16 image at `index` of a picture holding its images side by side. */
QPixmap imageAt(const QPixmap& picture, int index, int width = 16);

/** A button icon from a picture of two images: normal, disabled. */
QIcon twoImageIcon(const QPixmap& picture);

/** A toggle's icon from four images: up, disabled, pressed, down. */
QIcon fourImageIcon(const QPixmap& picture);

} // namespace ombrix::widgets
