// SPDX-License-Identifier: MIT
#pragma once

class QAbstractButton;

namespace ombrix::widgets {

/**
 * Makes Enter (on either key) press `button` while it has the focus, as Space does. Qt gives
 * push buttons that key only inside dialogs; a tool window's button should take it too.
 */
void clickOnEnter(QAbstractButton& button);

} // namespace ombrix::widgets
