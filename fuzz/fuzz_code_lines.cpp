// SPDX-License-Identifier: MIT
// The code box's lines, their join and the style wrap of the copy, against the rules:
// lines end at LF, a CR just before the LF belongs to the line end, the empty remainder
// after the last line end is no line; bold innermost, then italic, underline outermost;
// lines without markup read as coloured text give their own letters.

#include "core/code_lines.h"
#include "core/code_types.h"
#include "core/rich_text.h"
#include "fuzz/fuzz_check.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

namespace {

using namespace ombrix;
using namespace ombrix::fuzz;

// The lines cut at every LF; the last piece, when it has no LF after it, is a line too.
std::vector<std::string> modelLines(std::string_view text, std::string& unterminated)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', from)) {
        std::string_view line = text.substr(from, at - from);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        from = at + 1;
    }
    unterminated = std::string(text.substr(from));
    return lines;
}

struct Tags {
    std::string_view bold[2], italic[2], underline[2];
};
constexpr Tags htmlTags{{"<b>", "</b>"}, {"<i>", "</i>"}, {"<u>", "</u>"}};
constexpr Tags bbTags{{"[b]", "[/b]"}, {"[i]", "[/i]"}, {"[u]", "[/u]"}};

std::string wrapModel(const std::string& joined, Styles styles, const Tags& tags)
{
    std::string open, close;
    if (styles.underline) {
        open += tags.underline[0];
        close.insert(0, tags.underline[1]);
    }
    if (styles.italic) {
        open += tags.italic[0];
        close.insert(0, tags.italic[1]);
    }
    if (styles.bold) {
        open += tags.bold[0];
        close.insert(0, tags.bold[1]);
    }
    return open + joined + close;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const auto flags = provider.ConsumeIntegral<std::uint8_t>();
    const std::string text = provider.ConsumeRemainingBytesAsString();

    std::string unterminated;
    std::vector<std::string> expected = modelLines(text, unterminated);
    const std::vector<std::string_view> lines = codeLines(text);
    // A last line without LF is the rest of the text; a CR that ends it may go with it.
    if (!unterminated.empty()) {
        check(!lines.empty(), "an unterminated rest is a line");
        const std::string_view last = lines.back();
        check(last == unterminated || (unterminated.back() == '\r' && last == std::string_view(unterminated).substr(0, unterminated.size() - 1)),
              "the unterminated rest is the last line");
        expected.emplace_back(last);
    }
    check(lines.size() == expected.size(), "as many lines as line ends, and the rest");
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        checkEqual(lines[i], expected[i], "code line");
        joined += expected[i];
    }
    checkEqual(joinLines(text), joined, "joined lines");
    std::string appended = "kept";
    appendJoinedLines(appended, text);
    checkEqual(appended, "kept" + joined, "lines joined onto what a string held");

    // Coloured text from any lines: lines without markup stand for their own letters, uncoloured.
    const std::vector<ColouredLetter> letters = colouredLetters(text);
    const std::string plain = plainLetters(letters);
    check(plain.size() == letters.size(), "one byte for each plain letter");
    if (joined.find_first_of("&<[") == std::string::npos) {
        checkEqual(plain, joined, "the letters of lines without markup");
        for (const ColouredLetter& letter : letters)
            check(!letter.coloured, "a line without markup gives no colour");
    }

    const Styles styles{(flags & 1u) != 0, (flags & 2u) != 0, (flags & 4u) != 0};
    (void)colouredLettersHtml(letters, styles);
    const bool bbCode = (flags & 8u) != 0;
    checkEqual(clipboardText(text, styles, bbCode ? bbCodeType : htmlCodeType),
               wrapModel(joined, styles, bbCode ? bbTags : htmlTags), "clipboard text");
    return 0;
}
