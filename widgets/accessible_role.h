// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>

class QAction;
class QWidget;

namespace ombrix::widgets {

/** Announces `widget` to assistive technology in `role`, where a plain widget of our own
 *  stands for a window, a tool bar, a divider or a picture (a plain widget is a "client",
 *  which AT-SPI reads as a filler). Set before the widget is first asked for. */
void setAccessibleRole(QWidget* widget, QAccessible::Role role);

/** Announces a pop-up menu's item in `role`, with its checked state. Its press action does
 *  what a click on the item does: it closes the menu and triggers the item. */
void setAccessibleRole(QAction* item, QAccessible::Role role);

} // namespace ombrix::widgets
