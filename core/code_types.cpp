// SPDX-License-Identifier: MIT
#include "core/code_types.h"

#include "core/code_lines.h"

namespace ombrix {

const CodeType htmlCodeType{
    R"(<font color="#%2.2x%2.2x%2.2x">%s</font>)", "<b>", "<u>", "<i>", "</b>", "</u>", "</i>"};

const CodeType bbCodeType{
    "[color=#%2.2x%2.2x%2.2x]%s[/color]", "[b]", "[u]", "[i]", "[/b]", "[/u]", "[/i]"};

namespace {

std::string wrapped(std::string_view open, const std::string& text, std::string_view close)
{
    std::string result;
    result.reserve(open.size() + text.size() + close.size());
    result.append(open).append(text).append(close);
    return result;
}

} // namespace

std::string clipboardText(std::string_view codeBoxText, Styles styles, const CodeType& tags)
{
    std::string text = joinLines(codeBoxText);
    if (styles.bold)
        text = wrapped(tags.boldOpen, text, tags.boldClose);
    if (styles.italic)
        text = wrapped(tags.italicOpen, text, tags.italicClose);
    if (styles.underline)
        text = wrapped(tags.underlineOpen, text, tags.underlineClose);
    return text;
}

} // namespace ombrix
