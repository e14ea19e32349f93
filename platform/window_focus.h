// SPDX-License-Identifier: MIT
#pragma once

// The keyboard focus handed from a dialog that closes to the window it stands over.

class QWidget;

namespace ombrix::platform {

/** Called as `dialog`, a shown window, is about to hide: while it holds the focus, gives the
 *  focus straight to the window it stands over (its transient parent), so that the window
 *  manager has no focus to hand to a window of its own choice when the dialog goes. On X11
 *  the program sets the focus itself, as a client that holds it may; elsewhere nothing
 *  happens, and the caller's activation of that window afterwards stands alone. */
void passFocusToOwner(QWidget& dialog);

} // namespace ombrix::platform
