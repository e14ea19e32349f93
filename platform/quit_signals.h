// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace ombrix::platform {

/** From now on SIGTERM, SIGINT, SIGHUP and SIGQUIT close `mainWindow` and quit the event loop the
 *  way the user's closing does, so that every window's destruction runs (the preview pages
 *  are deleted). The signal itself only writes a byte into a pipe; the closing happens in
 *  the event loop. Call once, after the main window exists. */
void installQuitSignals(QWidget* mainWindow);

} // namespace ombrix::platform
