// SPDX-License-Identifier: MIT
#pragma once

#include <QToolButton>

namespace ombrix::widgets {

/** A flat tool-bar button that takes no focus; a toggle when `toggle` is set.
 *  Its click signal comes after a toggle's state has flipped. */
class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    SpeedButton(QWidget* parent, const QString& hint, bool toggle = false);
};

/** A tool-bar divider: a vertical line in the middle of its width. */
class ToolDivider : public QWidget {
    Q_OBJECT
public:
    explicit ToolDivider(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ombrix::widgets
