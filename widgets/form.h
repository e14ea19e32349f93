// SPDX-License-Identifier: MIT
#pragma once

// What every window of the program shares when it lays out its controls.

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

namespace ombrix::widgets {

/** The windows' face: "MS Sans Serif", 11 pixels high, with the nearest fonts of a Linux desktop
 *  after it ("Microsoft Sans Serif", Liberation Sans, DejaVu Sans); of these, only the installed
 *  ones are named, which draws the same and spares fontconfig a search for each missing one. */
QFont formFont();

/** Sets up a window of the fixed layout: its object name, its caption, the windows' face,
 *  its client size, fixed, and its place at start (`client`: left, top, width, height). */
void setUpForm(QWidget* form, const char* name, const QString& caption, QRect client);

/** Gives `control` its object name and its place on its parent; returns it. */
template <typename Control>
Control* named(Control* control, const char* name, QRect geometry)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

} // namespace ombrix::widgets
