// SPDX-License-Identifier: MIT
#pragma once

#include "core/colour.h"

#include <QColor>
#include <QWidget>

namespace ombrix::widgets {

/** A flat panel filled with its colour, with a raised outer and a lowered inner bevel,
 *  an optional caption drawn in its font, and a double-click signal. */
class Panel : public QWidget {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent, TColor color);

    TColor color() const { return color_; }
    void setColor(TColor color);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);

    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor& color);

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    TColor color_;
    QString caption_;
    QColor textColor_{Qt::black};
};

/** A TColor as a QColor, and back. */
QColor toQColor(TColor color);
TColor fromQColor(const QColor& color);

} // namespace ombrix::widgets
