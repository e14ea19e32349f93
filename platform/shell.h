// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace ombrix::platform {

/** Hands a document or an address to the desktop, as the shell's "open" verb does. */
class Shell {
public:
    virtual ~Shell() = default;
    /** Opens `target` (a file path or a URL, Windows-1251 bytes) with its default application. */
    virtual void open(const QByteArray& target) = 0;
    /** Opens the document at `url` with its default application; the desktop's by default. */
    virtual void openUrl(const QUrl& url);
};

/** The file URL of the local file at the absolute `path`, made from the bytes that the file
 *  system has for it, so that no character is lost to a code page. */
QUrl fileUrl(const QString& path);

/** The shell in use: the desktop's, unless a test has put its own in place. */
Shell& shell();

/** Puts `replacement` in place of the desktop's shell; nullptr restores it. */
void setShell(Shell* replacement);

} // namespace ombrix::platform
