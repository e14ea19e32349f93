// SPDX-License-Identifier: MIT
#pragma once

#include "platform/cursor_table.h"

#include <QColor>
#include <QLabel>

namespace ombrix::widgets {

/** A link label: flat underlined text on a transparent background, in its text colour,
 *  in its active colour while the mouse pointer is over it; its own tooltip, a numbered
 *  cursor from the program's cursor table, and a click signal. It sizes itself to its text.
 *  Tab gives it the focus (a dotted frame shows it), and Space or Enter clicks it. */
class TglLabel : public QLabel {
    Q_OBJECT
public:
    TglLabel(QWidget* parent, const QString& text);

    /** The colour of the text, and the colour while the pointer is over the label. */
    void setColors(const QColor& text, const QColor& textActive);

    /** Shows the cursor that the cursor table holds under `number`, following its changes. */
    void setCursorNumber(platform::TCursor number);

    /** The address that a click opens. Assistive technology sees the label as a link named
     *  by its text, described by its hint and this address, with a press action that clicks it. */
    QString target() const { return target_; }
    void setTarget(const QString& target);


signals:
    /** The left button was pressed and released over the label. */
    void clicked();

protected:
    QSize sizeHint() const override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setActive(bool active);
    void showCursor(platform::TCursor number);

    QString target_;
    QColor text_;
    QColor textActive_;
    platform::TCursor cursorNumber_ = platform::crDefault;
    bool active_ = false;
    bool pressed_ = false;
    bool focusShown_ = false;
};

} // namespace ombrix::widgets
