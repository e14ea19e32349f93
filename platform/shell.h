// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

namespace ombrix::platform {

/** Hands a document or an address to the desktop, as the shell's "open" verb does. */
class Shell {
public:
    virtual ~Shell() = default;
    /** Opens `target` (a file path or a URL, Windows-1251 bytes) with its default application. */
    virtual void open(const QByteArray& target) = 0;
};

/** The shell in use: the desktop's, unless a test has put its own in place. */
Shell& shell();

/** Puts `replacement` in place of the desktop's shell; nullptr restores it. */
void setShell(Shell* replacement);

} // namespace ombrix::platform
