// SPDX-License-Identifier: MIT
#pragma once

namespace ombrix::widgets {

/** Makes accessibility tools read a code view as a read-only multi-line text: its name,
 *  its whole text as the value, and the text interface (offsets, selection, caret). */
void installCodeViewAccessibility();

} // namespace ombrix::widgets
