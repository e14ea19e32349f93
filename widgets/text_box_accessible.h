// SPDX-License-Identifier: MIT
#pragma once

namespace ombrix::widgets {

/** Makes accessibility tools read and edit a text box as an editable single-line text: its
 *  name, its text as the value, the text interface (offsets, selection, caret) and the
 *  editable-text interface, whose edits are the user's own and report a change. */
void installTextBoxAccessibility();

} // namespace ombrix::widgets
