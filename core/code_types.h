// SPDX-License-Identifier: MIT
#pragma once

#include "core/code_lines.h"

#include <string>
#include <string_view>

namespace ombrix {

/** The texts of one code type: the colour-letter template and the style tags. */
struct CodeType {
    std::string_view colorFmt;
    std::string_view boldOpen;
    std::string_view underlineOpen;
    std::string_view italicOpen;
    std::string_view boldClose;
    std::string_view underlineClose;
    std::string_view italicClose;
};

extern const CodeType htmlCodeType;
extern const CodeType bbCodeType;

/** Which style buttons are down. */
struct Styles {
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

/** The lines of the code box joined without separators, wrapped in the style tags of
 *  `tags`: bold innermost, then italic, underline outermost. */
std::string clipboardText(std::string_view codeBoxText, Styles styles, const CodeType& tags);

/** The same text written to `out` in one pass: the opening tags, the joined lines (see
 *  `joinLinesTo`), the closing tags; `upper` writes each byte from 0x80 up of all of them. `out` needs
 *  room for the result and sixteen bytes more. Returns the end of the result. */
template <typename Upper>
char* writeClipboardText(std::string_view codeBoxText, Styles styles, const CodeType& tags, char* out, Upper&& upper)
{
    const auto tag = [&out, &upper](bool on, std::string_view text) {
        for (const char c : on ? text : std::string_view()) {
            if (static_cast<unsigned char>(c) >= 0x80)
                out = upper(out, static_cast<unsigned char>(c));
            else
                *out++ = c;
        }
    };
    tag(styles.underline, tags.underlineOpen);
    tag(styles.italic, tags.italicOpen);
    tag(styles.bold, tags.boldOpen);
    out = joinLinesTo(codeBoxText, out, upper);
    tag(styles.bold, tags.boldClose);
    tag(styles.italic, tags.italicClose);
    tag(styles.underline, tags.underlineClose);
    return out;
}

/** The length of every style tag of `tags` together. */
std::size_t styleTagsLength(const CodeType& tags);

} // namespace ombrix
