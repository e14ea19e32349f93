// SPDX-License-Identifier: MIT
#include "widgets/speed_button.h"

#include <QPainter>
#include <qdrawutil.h>

namespace ombrix::widgets {

SpeedButton::SpeedButton(QWidget* parent, const QString& hint, bool toggle) : QToolButton(parent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setCheckable(toggle);
    setToolTip(hint);
    setIconSize(QSize(16, 16));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

ToolDivider::ToolDivider(QWidget* parent) : QWidget(parent) {}

void ToolDivider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int x = width() / 2 - 1;
    qDrawShadeLine(&painter, QPoint(x, 0), QPoint(x, height() - 1), palette(), true, 1, 0);
}

} // namespace ombrix::widgets
