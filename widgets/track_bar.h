// SPDX-License-Identifier: MIT
#pragma once

#include <QSlider>

namespace ombrix::widgets {

/** A horizontal track bar without ticks whose thumb is 10 pixels long and points up.
 *  It clamps its position into its range and signals valueChanged as any QSlider.
 *  Its accessible description tells the letter it points at: "Буква 2 из 3". */
class TrackBar : public QSlider {
    Q_OBJECT
public:
    explicit TrackBar(QWidget* parent);

private:
    void describePosition();
};

} // namespace ombrix::widgets
