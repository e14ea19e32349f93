// SPDX-License-Identifier: MIT
#pragma once

class QApplication;

namespace ombrix::app {

/** Whether a window can be shown: a display to talk to, or a Qt platform chosen by hand. */
bool displayAvailable();

/** The line that says how to start the program without a display. */
const char* noDisplayMessage();

/** Names the application, and makes Qt's own dialogs speak Russian. */
void setUpApplication(QApplication& application);

} // namespace ombrix::app
