// SPDX-License-Identifier: MIT
#pragma once

class QCoreApplication;

namespace ombrix::widgets {

/**
 * Makes Shift+F10 open the focused control's context menu, as the Menu key does: at the
 * caret, or at the middle of a control without one. Keyboards without a Menu key (most
 * laptops') have no other way to it.
 */
void openContextMenusByShiftF10(QCoreApplication& application);

} // namespace ombrix::widgets
