// SPDX-License-Identifier: MIT
#pragma once

#include "core/colour.h"

#include <QAccessible>
#include <QColor>
#include <QFocusEvent>
#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace ombrix::widgets {

/** A flat panel filled with its colour, with a raised outer and a lowered inner bevel,
 *  an optional caption drawn in its font, and a double-click signal. With the keyboard
 *  focus, Space and Enter do what a double-click does, and a dotted frame shows the focus
 *  once the keyboard has brought it there. */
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

    /** What the panel is to assistive technology: a colour chooser unless set otherwise.
     *  Its accessible name is its hint, its description its colour (as "#RRGGBB") unless
     *  an accessible description is set; its press action does what a double-click does.
     *  It is focusable, also where its focus policy keeps it out of the Tab chain (the keys
     *  of its window bring the focus there), labelled by its own name (a colour chooser is
     *  announced by its label), and not showing while a sibling panel covers it. */
    QAccessible::Role accessibleRole() const { return role_; }
    void setAccessibleRole(QAccessible::Role role) { role_ = role; }

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TColor color_;
    QString caption_;
    QColor textColor_{Qt::black};
    QAccessible::Role role_ = QAccessible::ColorChooser;
    bool focusShown_ = false;
};

/** True when a shown sibling stacked above `widget` covers all of it. */
bool isCoveredBySibling(const QWidget* widget);

/** Whether a control shows its focus frame after the focus event `event`, given whether it
 *  showed it before: a focus that the keyboard brought (Tab, a shortcut, an arrow key) shows
 *  it, a click or a window's opening does not, as desktops hide focus cues until the keyboard
 *  is used; a modal window or a menu that takes the focus for a while leaves it as it was. */
bool focusFrameShown(bool shownBefore, const QFocusEvent& event);

/** Draws a dotted focus frame along the inside of `rect`, black on a light `background`
 *  and white on a dark one. */
void drawFocusFrame(QPainter& painter, const QRect& rect, const QColor& background);

/** A colour as "#RRGGBB", red first, in upper-case hexadecimal digits. */
QString colourName(TColor color);

/** Bevels and lines drawn in whole device pixels, so that a screen scaled by 1.25 or 1.5
 *  shows every edge of them, each as wide as its neighbours. */
namespace bevel {

/** The device pixels that cover the painter's logical rectangle `rect`, its edges rounded to
 *  whole pixels. */
QRect toDevice(const QPainter& painter, const QRect& rect);

/** The width in device pixels of a one-pixel line at the painter's scale. */
int lineWidth(const QPainter& painter);

/** A bevel of one (logical) pixel round `rect`: light above and left, dark below and right
 *  when raised, the other way round when sunken. With `depth` n it lies n bevels inside the
 *  rectangle's edge, right against the bevels outside it. */
void drawPanel(QPainter& painter, const QRect& rect, const QPalette& palette, bool sunken, int depth = 0);

/** A vertical divider at logical column `x` from `top` to `bottom`: a dark line and a
 *  light one to its right. */
void drawVerticalLine(QPainter& painter, int x, int top, int bottom, const QPalette& palette);

} // namespace bevel

/** A TColor as a QColor, and back. */
QColor toQColor(TColor color);
TColor fromQColor(const QColor& color);

} // namespace ombrix::widgets
