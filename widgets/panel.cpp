// SPDX-License-Identifier: MIT
#include "widgets/panel.h"

#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace ombrix::widgets {

QColor toQColor(TColor color) { return QColor(red(color), green(color), blue(color)); }

TColor fromQColor(const QColor& color) { return rgb(color.red(), color.green(), color.blue()); }

Panel::Panel(QWidget* parent, TColor color) : QWidget(parent), color_(color)
{
    setFocusPolicy(Qt::NoFocus);
}

void Panel::setColor(TColor color)
{
    color_ = color;
    update();
}

void Panel::setCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void Panel::setTextColor(const QColor& color)
{
    textColor_ = color;
    update();
}

void Panel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect outer = rect();
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    painter.fillRect(outer, toQColor(color_));
    qDrawShadePanel(&painter, outer, palette(), false, 1);  // raised outer bevel
    qDrawShadePanel(&painter, inner, palette(), true, 1);   // lowered inner bevel
    if (!caption_.isEmpty()) {
        painter.setFont(font());
        painter.setPen(textColor_);
        painter.drawText(inner.adjusted(1, 1, -1, -1), Qt::AlignCenter, caption_);
    }
}

void Panel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

} // namespace ombrix::widgets
