// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

namespace ombrix::platform {

/** The system clipboard, taking one plain 8-bit text block. */
class Clipboard {
public:
    virtual ~Clipboard() = default;
    /** Replaces the clipboard's content by `text` (Windows-1251); false when the clipboard cannot be opened. */
    virtual bool setText(const QByteArray& text) = 0;
};

/** The clipboard in use: the system's, unless a test has put its own in place. */
Clipboard& clipboard();

/** Puts `replacement` in place of the system clipboard; nullptr restores it. */
void setClipboard(Clipboard* replacement);

} // namespace ombrix::platform
