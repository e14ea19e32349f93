// SPDX-License-Identifier: MIT
#pragma once

class QApplication;

namespace ombrix::app {

/** Names the application, and makes Qt's own dialogs speak Russian. */
void setUpApplication(QApplication& application);

} // namespace ombrix::app
