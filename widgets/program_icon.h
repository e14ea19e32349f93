// SPDX-License-Identifier: MIT
#pragma once

// The program's icon, drawn as pixel art: a ramp from white to black in a black frame. The
// program draws it at start (cheaper than decoding pictures of it); tools/draw_pictures
// writes the same drawings as the installed pictures.

#include <QIcon>
#include <QImage>
#include <QRect>

namespace ombrix::widgets {

/** The sizes the icon is drawn at, in pixels: each one the window manager is given. */
inline constexpr int programIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

/** The icon's proportions at a size: the frame's width and the white gap inside it. */
struct IconGeometry {
    int frame;
    int gap;
};
IconGeometry programIconGeometry(int size);

/** Grey level of column `i` of `n` on a ramp from white (first column) to black (last column). */
int rampLevel(int i, int n);

/** The icon at `size` × `size` pixels (opaque, Format_RGB32). */
QImage drawProgramIcon(int size);

/** The icon at every size of programIconSizes. */
QIcon programIcon();

} // namespace ombrix::widgets
