// SPDX-License-Identifier: MIT
#pragma once

// Fonts that fit the fixed layout. The windows' controls have the sizes of a layout made for
// "MS Sans Serif" (or Liberation Sans, which has metrics close to it); with a wider font in
// their place, a caption or a line of code would be cut. These functions measure each caption
// against the room its control gives it and pick a pixel size at which all of them fit.

#include <QFont>
#include <QString>
#include <QStringList>

#include <span>
#include <vector>

class QAbstractScrollArea;
class QWidget;

namespace ombrix::widgets {

/** A caption that must fit: its text and the width, in pixels, that its control leaves it. */
struct Caption {
    QString text;
    int room;
};

/** The smallest pixel size that fitting goes down to. */
inline constexpr int kSmallestPixelSize = 7;

/** `font` at the largest pixel size, from its own down to kSmallestPixelSize, at which every
 *  caption fits its room; its own size when all fit, the smallest when none fits. */
QFont fittingFont(const QFont& font, std::span<const Caption> captions);

/** The captions of `window`'s controls that draw their text in the window's font (group box
 *  titles, the texts of buttons and radio buttons) with the room that each control gives it. */
std::vector<Caption> captionsOf(const QWidget* window);

/** Gives `window` the fitting font for its captions, when its own font is too wide for them. */
void fitCaptions(QWidget* window);

/** Gives `view` the fitting font for `lines` in its `room`, starting from `font`. */
void fitLines(QWidget* view, const QFont& font, const QStringList& lines, int room);

/** Keeps the font of a scrolling view without a horizontal scroll bar, such as the code box,
 *  at the size at which each of `lines` fits its viewport less `margin` a side, each time the
 *  viewport is laid out; the font it starts from is the view's font of now. */
void keepLinesFitting(QAbstractScrollArea* view, const QStringList& lines, int margin);

/** The widest lines that the code box can show in `font`: the line of each character that the
 *  text box takes, in both code types, its colour written in the font's widest hexadecimal digit. */
QStringList widestCodeLines(const QFont& font);

} // namespace ombrix::widgets
