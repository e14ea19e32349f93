// SPDX-License-Identifier: MIT
#include "core/rich_text.h"

#include "core/hex.h"
#include "core/code_lines.h"
#include "core/entities.h"

#include <array>
#include <optional>
#include <utility>

namespace ombrix {
namespace {

constexpr std::string_view spaceLine = "&nbsp;";

// The two colour elements: what stands before the six hex digits, between them and the
// letters, and after the letters.
struct ColourElement {
    std::string_view beforeDigits;
    std::string_view afterDigits;
    std::string_view close;
};
constexpr std::array<ColourElement, 2> elements{{{"<font color=\"#", "\">", "</font>"},
                                                 {"[color=#", "]", "[/color]"}}};

std::optional<TColor> hexColour(std::string_view digits)
{
    int channels[3] = {};
    for (std::size_t i = 0; i < 6; ++i) {
        const std::optional<int> digit = hexValue(digits[i]);
        if (!digit)
            return std::nullopt;
        channels[i / 2] = channels[i / 2] * 16 + *digit;
    }
    return rgb(channels[0], channels[1], channels[2]);
}

// The colour and the letters of a colour element of either type, if the line is one.
std::optional<std::pair<TColor, std::string_view>> colourElement(std::string_view line)
{
    for (const ColourElement& element : elements) {
        const std::size_t head = element.beforeDigits.size() + 6 + element.afterDigits.size();
        if (line.size() < head + element.close.size() || !line.starts_with(element.beforeDigits)
            || line.substr(element.beforeDigits.size() + 6, element.afterDigits.size()) != element.afterDigits
            || !line.ends_with(element.close))
            continue;
        if (const std::optional<TColor> colour = hexColour(line.substr(element.beforeDigits.size(), 6)))
            return std::pair{*colour, line.substr(head, line.size() - head - element.close.size())};
    }
    return std::nullopt;
}

// The character that an entity of ours at the start of `text` stands for, and its length.
std::optional<std::pair<char, std::size_t>> entityAt(std::string_view text)
{
    for (int code = 0; code < 256; ++code) {
        const char c = static_cast<char>(code);
        const std::string_view entity = CharToHTML(c);
        if (entity.size() > 1 && text.starts_with(entity))
            return std::pair{c, entity.size()};
    }
    return std::nullopt;
}

void appendLetters(std::vector<ColouredLetter>& letters, std::string_view text, bool coloured, TColor colour)
{
    while (!text.empty()) {
        std::pair<char, std::size_t> next{text.front(), 1};
        if (text.front() == '&') {
            if (const auto entity = entityAt(text))
                next = *entity;
        }
        letters.push_back({next.first, coloured, colour});
        text.remove_prefix(next.second);
    }
}

void appendEscaped(std::string& out, char c)
{
    switch (c) {
    case '&': out.append("&amp;"); break;
    case '<': out.append("&lt;"); break;
    case '>': out.append("&gt;"); break;
    case '"': out.append("&quot;"); break;
    default: out.push_back(c);
    }
}

} // namespace

std::vector<ColouredLetter> colouredLetters(std::string_view codeBoxText)
{
    std::vector<ColouredLetter> letters;
    letters.reserve(codeBoxText.size() / 16);
    forEachLine(codeBoxText, [&letters](std::string_view line) {
        if (line == spaceLine)
            letters.push_back({' ', false, 0});
        else if (const auto element = colourElement(line))
            appendLetters(letters, element->second, true, element->first);
        else
            appendLetters(letters, line, false, 0);
    });
    return letters;
}

std::string colouredLettersHtml(const std::vector<ColouredLetter>& letters, Styles styles)
{
    constexpr std::string_view letterOpen = "<span style=\"color:#";
    std::string html;
    html.reserve(64 + letters.size() * (letterOpen.size() + 16));
    html.append("<span style=\"white-space:pre-wrap\">");
    html.append(styles.underline ? "<u>" : "").append(styles.italic ? "<i>" : "").append(styles.bold ? "<b>" : "");
    for (const ColouredLetter& letter : letters) {
        if (letter.coloured) {
            html.append(letterOpen);
            appendHexColour(html, letter.colour);
            html.append("\">");
        }
        appendEscaped(html, letter.letter);
        if (letter.coloured)
            html.append("</span>");
    }
    html.append(styles.bold ? "</b>" : "").append(styles.italic ? "</i>" : "").append(styles.underline ? "</u>" : "");
    html.append("</span>");
    return html;
}

std::string plainLetters(const std::vector<ColouredLetter>& letters)
{
    std::string text;
    text.reserve(letters.size());
    for (const ColouredLetter& letter : letters)
        text.push_back(letter.letter);
    return text;
}

} // namespace ombrix
