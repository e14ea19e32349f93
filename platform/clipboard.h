// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QMimeData>

#include <memory>
#include <string_view>

namespace ombrix::platform {

/** The system clipboard: one plain 8-bit text block, or MIME data of several flavours. */
class Clipboard {
public:
    virtual ~Clipboard() = default;
    /** Replaces the clipboard's content by the plain text `utf8` (Windows-1251 text, encoded
     *  as UTF-8); false when the clipboard cannot be opened. */
    virtual bool setText(QByteArray utf8) = 0;
    /** Replaces the clipboard's content by `data`; false when the clipboard cannot be opened. */
    virtual bool setMimeData(std::unique_ptr<QMimeData> data) = 0;
};

/** The clipboard in use: the system's, unless a test has put its own in place. */
Clipboard& clipboard();

/** Puts `replacement` in place of the system clipboard; nullptr restores it. */
void setClipboard(Clipboard* replacement);

/** Rich text for the clipboard: an HTML flavour and a plain-text flavour, both given in UTF-8. */
std::unique_ptr<QMimeData> richTextData(QByteArray html, QByteArray plain);

} // namespace ombrix::platform
