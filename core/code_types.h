// SPDX-License-Identifier: MIT
#pragma once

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

} // namespace ombrix
