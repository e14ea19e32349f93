// SPDX-License-Identifier: MIT
#include "core/code_types.h"

namespace ombrix {

// Defines the HTML and BBCode texts and builds the clipboard text in a buffer made large enough
// beforehand, then cut to the written length.
const CodeType htmlCodeType{
    R"(<font color="#%2.2x%2.2x%2.2x">%s</font>)", "<b>", "<u>", "<i>", "</b>", "</u>", "</i>"};

const CodeType bbCodeType{
    "[color=#%2.2x%2.2x%2.2x]%s[/color]", "[b]", "[u]", "[i]", "[/b]", "[/u]", "[/i]"};

std::size_t styleTagsLength(const CodeType& tags)
{
    return tags.boldOpen.size() + tags.italicOpen.size() + tags.underlineOpen.size() + tags.boldClose.size()
           + tags.italicClose.size() + tags.underlineClose.size();
}

std::string clipboardText(std::string_view codeBoxText, Styles styles, const CodeType& tags)
{
    // All six tags are counted even if their styles are off; the sixteen extra bytes are there
    // because `copyPlainRun` may store a whole block past the end.
    std::string text(codeBoxText.size() + styleTagsLength(tags) + 16, '\0');
    const char* end = writeClipboardText(codeBoxText, styles, tags, text.data(), [](char* out, unsigned char c) {
        *out = static_cast<char>(c);
        return out + 1;
    });
    text.resize(static_cast<std::size_t>(end - text.data()));
    return text;
}

} // namespace ombrix
