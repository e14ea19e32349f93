// SPDX-License-Identifier: MIT
// The sample strip: the colour ramp of the current colours, mode and middle position.
#include "mainwindow/main_window.h"

#include "core/sample_strip.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace ombrix::mainwindow {

// Draws the colour ramp into a picture that the view holds, and paints that picture on the widget.
// DrawSample splits the strip's width into runs with sampleRuns and has FillSample colour the
// columns of each one; its closing update() asks for the repaint in which paintEvent shows the
// result. Until a picture has been made, paintEvent draws nothing.
void SampleImageView::paintEvent(QPaintEvent*)
{
    if (Picture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, Picture);
}

ombrix::RampSettings MainWindow::rampSettings() const
{
    return {begColor->color(), midColor->color(), endColor->color(), btnToggleOmbrixType->isChecked(),
            MiddleColorPos->value(), MiddleColorPos->maximum()};
}

void MainWindow::DrawSample()
{
    if (SampleImage->Picture.isNull())
        SampleImage->Picture = QImage(SampleImage->size(), QImage::Format_RGB32);
    const ombrix::SampleInput input{rampSettings(), SampleImage->width()};
    for (const ombrix::SampleRun& run : ombrix::sampleRuns(input))
        FillSample(run.c1, run.c2, run.x1, run.x2);
    SampleImage->update();
}

void MainWindow::FillSample(ombrix::TColor c1, ombrix::TColor c2, int x1, int x2)
{
    QImage& bitmap = SampleImage->Picture;
    const std::vector<ombrix::TColor> colours = ombrix::runColours(c1, c2, x1, x2);
    // The run's columns that fall on the bitmap, drawn into the top row, then copied down.
    const int first = std::max(x1, 0);
    // Clipping keeps the writes inside the picture: with x1 = -2 and 5 colours, first is 0 and
    // last is 3, and column 0 takes colours[2].
    const int last = std::min(x1 + static_cast<int>(colours.size()), bitmap.width());  // one past
    if (first >= last || bitmap.height() == 0)
        return;
    // The row can be written as QRgb values because the picture is made as Format_RGB32, 32 bits a
    // pixel.
    auto* top = reinterpret_cast<QRgb*>(bitmap.scanLine(0));
    for (int x = first; x < last; ++x) {
        const ombrix::TColor colour = colours[static_cast<std::size_t>(x - x1)];
        top[x] = qRgb(ombrix::red(colour), ombrix::green(colour), ombrix::blue(colour));
    }
    const auto bytes = static_cast<std::size_t>(last - first) * sizeof(QRgb);
    for (int y = 1; y < bitmap.height(); ++y)
        std::memcpy(reinterpret_cast<QRgb*>(bitmap.scanLine(y)) + first, top + first, bytes);
}

} // namespace ombrix::mainwindow
