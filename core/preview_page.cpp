// SPDX-License-Identifier: MIT
#include "core/preview_page.h"

#include "core/hex.h"
#include "core/code_lines.h"

#include <algorithm>


namespace ombrix {
namespace {

// "<title>Предпросмотр омбрикса</title>" in Windows-1251. The charset declaration comes
// first in <head>: without it some browsers read the Cyrillic letters as Latin-1.
constexpr std::string_view pageHead =
    "<html><head><meta charset=\"windows-1251\"><title>"
    "\xCF\xF0\xE5\xE4\xEF\xF0\xEE\xF1\xEC\xEE\xF2\xF0 \xEE\xEC\xE1\xF0\xE8\xEA\xF1\xE0"
    "</title></head><body ";

// Finishes the `<body ` tag that `pageHead` leaves open. Each branch leaves its attribute's quote
// open, and the last append closes both quote and tag.
void appendBackground(std::string& out, const PageSettings& settings)
{
    if (settings.pictureMode) {
        out += "background=\"file://";
        out += settings.picture;
    } else {
        out += "bgcolor=\"#";
        appendHexColour(out, settings.background);
    }
    out += "\">";
}

} // namespace

std::string previewPageOpening(const PageSettings& settings)
{
    const Styles& s = settings.styles;
    std::string page(pageHead);
    appendBackground(page, settings);
    // The font name stands in single quotes because the style attribute itself is delimited by
    // double ones.
    page += "<span style=\"font-family: '";
    page += settings.fontName;
    page += "'; font-size: ";
    page += std::to_string(settings.fontPoints);
    page += "px;\">";
    page += s.bold ? "<b>" : "";
    page += s.italic ? "<i>" : "";
    page += s.underline ? "<u>" : "";
    return page;
}

// Closes the tags in the reverse of the order previewPageOpening() opens them, so both need the
// same settings: bold with underline opens `<b><u>` and closes `</u></b>`.
std::string previewPageClosing(const PageSettings& settings)
{
    const Styles& s = settings.styles;
    std::string page = s.underline ? "</u>" : "";
    page += s.italic ? "</i>" : "";
    page += s.bold ? "</b>" : "";
    page += "</span></body></html>";
    return page;
}

std::string previewPage(const PageSettings& settings, std::string_view codeBoxText)
{
    std::string page = previewPageOpening(settings);
    // Built before the code is appended so that its size can count in the reservation, which takes
    // the code box text at its length before joining.
    const std::string closing = previewPageClosing(settings);
    page.reserve(page.size() + codeBoxText.size() + closing.size());
    appendJoinedLines(page, codeBoxText);
    page += closing;
    return page;
}

// Each piece ends after a line end (or at the text's end), so joining the pieces one by one
// gives the bytes of joining the whole text.
bool writePreviewPage(const PageSettings& settings, std::string_view codeBoxText, std::size_t pieceSize,
                      const std::function<bool(std::string_view)>& sink)
{
    if (!sink(previewPageOpening(settings)))
        return false;
    std::string piece;
    for (std::size_t at = 0; at < codeBoxText.size();) {
        const std::size_t lineEnd = codeBoxText.find('\n', at + std::max<std::size_t>(pieceSize, 1) - 1);
        const std::size_t next = lineEnd == std::string_view::npos ? codeBoxText.size() : lineEnd + 1;
        piece.clear();
        appendJoinedLines(piece, codeBoxText.substr(at, next - at));
        if (!piece.empty() && !sink(piece))
            return false;
        at = next;
    }
    return sink(previewPageClosing(settings));
}

} // namespace ombrix
