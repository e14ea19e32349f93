// SPDX-License-Identifier: MIT
#include "widgets/program_icon.h"

#include <QPixmap>

#include <algorithm>
#include <vector>

namespace ombrix::widgets {

// The small sizes have a one-pixel frame right round the ramp; from 48 pixels on, a white gap
// sets the frame off from the ramp's dark end, and from 64 on the frame grows with the size,
// so that the frame still reads as one when large.
IconGeometry programIconGeometry(int size)
{
    return {std::max(1, size / 32), size >= 48 ? std::max(1, size / 64) : 0};
}

int rampLevel(int i, int n) { return n < 2 ? 255 : 255 - (255 * i + (n - 1) / 2) / (n - 1); }

// Row by row into the image's memory: the same pixels as filling a frame, a gap and a column
// per grey level with a painter, at a small part of its cost.
QImage drawProgramIcon(int size)
{
    const IconGeometry geometry = programIconGeometry(size);
    const int gapInset = geometry.frame;
    const int rampInset = geometry.frame + geometry.gap;
    const int rampWidth = size - 2 * rampInset;
    const std::vector<QRgb> frameRow(static_cast<std::size_t>(size), qRgb(0, 0, 0));
    std::vector<QRgb> gapRow = frameRow;
    for (int x = gapInset; x < size - gapInset; ++x)
        gapRow[static_cast<std::size_t>(x)] = qRgb(255, 255, 255);
    std::vector<QRgb> rampRow = gapRow;
    for (int i = 0; i < rampWidth; ++i) {
        const int grey = rampLevel(i, rampWidth);
        rampRow[static_cast<std::size_t>(rampInset + i)] = qRgb(grey, grey, grey);
    }
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        const bool inFrame = y < gapInset || y >= size - gapInset;
        const bool inGap = y < rampInset || y >= size - rampInset;
        const std::vector<QRgb>& row = inFrame ? frameRow : inGap ? gapRow : rampRow;
        std::copy(row.begin(), row.end(), reinterpret_cast<QRgb*>(image.scanLine(y)));
    }
    return image;
}

QIcon programIcon()
{
    QIcon icon;
    for (const int size : programIconSizes)
        icon.addPixmap(QPixmap::fromImage(drawProgramIcon(size)));
    return icon;
}

} // namespace ombrix::widgets
