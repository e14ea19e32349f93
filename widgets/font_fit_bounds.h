// SPDX-License-Identifier: MIT
#pragma once

// Whether texts fit their rooms in one font, shaping as few of them as the answer needs.
// Shaping a text (what QFontMetrics::horizontalAdvance does) costs tens of thousands of
// instructions; the sum of its letters' advances in the face that draws them costs little and
// is within a few pixels of it. Where that sum leaves no doubt, well inside the room or well
// beyond it, it answers; the shaper measures the rest. The answer is the shaper's own.

#include "widgets/font_fit.h"

#include <QFont>

#include <span>

namespace ombrix::widgets {

/** How much wider than the sum of its letters' advances a text of `letters` letters can shape
 *  (kerning apart, the advances are the shaper's own), and how much narrower (kerning pairs
 *  and ligatures): the answer rests on these. */
qreal widerSlack(qsizetype letters);
qreal narrowerSlack(qsizetype letters);

/** Whether every caption's shaped width in `font` is at most its room. */
bool allFit(const QFont& font, std::span<const Caption> captions);

} // namespace ombrix::widgets
