// SPDX-License-Identifier: MIT
#pragma once

#include <QPalette>
#include <QToolButton>

namespace ombrix::widgets {

/** A flat tool-bar button that neither a click nor Tab gives the focus, though the keys of
 *  its window may (it is focusable to assistive technology); a toggle when `toggle` is set.
 *  With the focus, Space, Enter and Return click it.
 *  Its click signal comes after a toggle's state has flipped. Its accessible name and
 *  description are its hint, so a screen reader announces what the button does; every action
 *  that assistive technology is offered on it runs its click, as the mouse does.
 *  On a dark palette it is drawn on the light button face that its pictures are made for,
 *  so that their dark glyphs stay legible and their disabled images look dimmed. */
class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    SpeedButton(QWidget* parent, const QString& hint, bool toggle = false);

    /** Sets the hint, and the accessible name and description with it. */
    void setHint(const QString& hint);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

/** True for a palette with light text on a dark face, as dark desktop themes set it. */
bool isDark(const QPalette& palette);

/** The light button face that the button pictures are drawn for, with matching text, light
 *  and shadow colours: the palette that a speed button takes on a dark palette. */
QPalette pictureFace(const QPalette& palette);

/** A tool-bar divider: a vertical line in the middle of its width, announced as a separator. */
class ToolDivider : public QWidget {
    Q_OBJECT
public:
    explicit ToolDivider(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ombrix::widgets
