// SPDX-License-Identifier: MIT
#include "widgets/link_label.h"

#include <QMouseEvent>

namespace ombrix::widgets {

TglLabel::TglLabel(QWidget* parent, const QString& text) : QLabel(text, parent)
{
    setAutoFillBackground(false);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::NoFocus);
    setColors(Qt::black, Qt::black);
    connect(&platform::cursors(), &platform::CursorTable::changed, this, &TglLabel::showCursor);
}

void TglLabel::setColors(const QColor& text, const QColor& textActive)
{
    text_ = text;
    textActive_ = textActive;
    setActive(active_);
}

void TglLabel::setCursorNumber(platform::TCursor number)
{
    cursorNumber_ = number;
    showCursor(number);
}

// The frame that the label keeps around its text for raised and recessed styles.
QSize TglLabel::sizeHint() const { return QLabel::sizeHint() + QSize(2, 2); }

void TglLabel::enterEvent(QEnterEvent* event)
{
    setActive(true);
    QLabel::enterEvent(event);
}

void TglLabel::leaveEvent(QEvent* event)
{
    setActive(false);
    pressed_ = false;
    QLabel::leaveEvent(event);
}

void TglLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
    QLabel::mousePressEvent(event);
}

void TglLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

void TglLabel::setActive(bool active)
{
    active_ = active;
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, active ? textActive_ : text_);
    setPalette(colours);
}

void TglLabel::showCursor(platform::TCursor number)
{
    if (number != cursorNumber_)
        return;
    if (number == platform::crDefault)
        unsetCursor();
    else
        setCursor(platform::cursors().cursor(number));
}

} // namespace ombrix::widgets
