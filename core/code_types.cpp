// SPDX-License-Identifier: MIT
#include "core/code_types.h"

#include "core/code_lines.h"

namespace ombrix {

const CodeType htmlCodeType{
    R"(<font color="#%2.2x%2.2x%2.2x">%s</font>)", "<b>", "<u>", "<i>", "</b>", "</u>", "</i>"};

const CodeType bbCodeType{
    "[color=#%2.2x%2.2x%2.2x]%s[/color]", "[b]", "[u]", "[i]", "[/b]", "[/u]", "[/i]"};

std::string clipboardText(std::string_view codeBoxText, Styles styles, const CodeType& tags)
{
    // Bold innermost, then italic, underline outermost: the opening tags in reverse order.
    const std::string_view opens[] = {styles.underline ? tags.underlineOpen : std::string_view(),
                                      styles.italic ? tags.italicOpen : std::string_view(),
                                      styles.bold ? tags.boldOpen : std::string_view()};
    const std::string_view closes[] = {styles.bold ? tags.boldClose : std::string_view(),
                                       styles.italic ? tags.italicClose : std::string_view(),
                                       styles.underline ? tags.underlineClose : std::string_view()};
    std::size_t size = codeBoxText.size();
    for (std::size_t i = 0; i < 3; ++i)
        size += opens[i].size() + closes[i].size();
    std::string text;
    text.reserve(size);
    for (std::string_view open : opens)
        text.append(open);
    appendJoinedLines(text, codeBoxText);
    for (std::string_view close : closes)
        text.append(close);
    return text;
}

} // namespace ombrix
