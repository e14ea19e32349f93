// SPDX-License-Identifier: MIT
// The sample strip: the colour ramp of the current colours, mode and middle position.
#include "mainwindow/frnOmbrix_unit.h"

#include "core/sample_strip.h"

#include <QPainter>

void SampleImageView::paintEvent(QPaintEvent*)
{
    if (Picture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, Picture);
}

ombrix::RampSettings TfrmOmbrix::rampSettings() const
{
    return {begColor->color(), midColor->color(), endColor->color(), btnToggleOmbrixType->isChecked(),
            MiddleColorPos->value(), MiddleColorPos->maximum()};
}

void TfrmOmbrix::DrawSample()
{
    if (SampleImage->Picture.isNull())
        SampleImage->Picture = QImage(SampleImage->size(), QImage::Format_RGB32);
    const ombrix::SampleInput input{rampSettings(), SampleImage->width()};
    for (const ombrix::SampleRun& run : ombrix::sampleRuns(input))
        FillSample(run.c1, run.c2, run.x1, run.x2);
    SampleImage->update();
}

void TfrmOmbrix::FillSample(ombrix::TColor c1, ombrix::TColor c2, int x1, int x2)
{
    QImage& bitmap = SampleImage->Picture;
    const std::vector<ombrix::TColor> colours = ombrix::runColours(c1, c2, x1, x2);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const int x = x1 + static_cast<int>(i);
        if (x < 0 || x >= bitmap.width())
            continue;
        const QRgb pixel = qRgb(ombrix::red(colours[i]), ombrix::green(colours[i]), ombrix::blue(colours[i]));
        for (int y = 0; y < bitmap.height(); ++y)
            bitmap.setPixel(x, y, pixel);
    }
}
