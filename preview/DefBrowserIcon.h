// SPDX-License-Identifier: MIT
#pragma once

// The default browser's small icon, found once at start-up; the two preview buttons show it.

#include "platform/default_browser.h"

#include <QPixmap>

namespace DefBrowserIcon {

/** Start-up step: looks the default browser up and makes its small icon, at most 16 × 16 (in
 *  device-independent pixels, drawn at the screens' device pixel ratio). Runs once,
 *  after the QApplication exists (pictures need it) and before any window is created.
 *  Never fails: without a browser or an icon, the icon stays empty. */
void startUp();

/** Shutdown step: releases the icon, after both windows are gone. */
void shutDown();

/** A 16 × 16 button picture with the small icon drawn at (0, 0), at the icon's device pixel
 *  ratio; blank when there is none. */
QPixmap buttonPicture();

/** The icon that `icon` describes, at most 16 × 16; null when it cannot be had. */
QPixmap smallPixmap(const ombrix::platform::BrowserIcon& icon);

} // namespace DefBrowserIcon
