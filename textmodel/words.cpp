// SPDX-License-Identifier: MIT
#include "textmodel/words.h"

#include "core/cp1251.h"

#include <unicode/uchar.h>

#include <array>

namespace ombrix::textmodel {
namespace {

enum class Kind : unsigned char { Word, Blank, Mark };

// Each byte's kind: blanks are Unicode's white space (the blank and the no-break space), the
// marks the ASCII punctuation that a line edit stops at; everything else is part of a word.
const std::array<Kind, 256>& kinds()
{
    static const std::array<Kind, 256> table = [] {
        std::array<Kind, 256> result{};
        constexpr std::string_view marks = ".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\";
        for (std::size_t byte = 0; byte < result.size(); ++byte) {
            const char32_t c = cp1251ToUnicode(static_cast<unsigned char>(byte));
            result[byte] = u_isUWhiteSpace(static_cast<UChar32>(c)) ? Kind::Blank
                           : (c < 0x80 && marks.find(static_cast<char>(c)) != std::string_view::npos) ? Kind::Mark
                                                                                                       : Kind::Word;
        }
        return result;
    }();
    return table;
}

Kind kindAt(std::string_view text, std::size_t at) { return kinds()[static_cast<unsigned char>(text[at])]; }

} // namespace

std::size_t nextWordStart(std::string_view text, std::size_t from)
{
    std::size_t at = std::min(from, text.size());
    const std::size_t end = text.size();
    if (at < end && kindAt(text, at) == Kind::Mark) {
        while (at < end && kindAt(text, at) == Kind::Mark)
            ++at;
    } else {
        while (at < end && kindAt(text, at) == Kind::Word)
            ++at;
    }
    while (at < end && kindAt(text, at) == Kind::Blank)
        ++at;
    return at;
}

std::size_t previousWordStart(std::string_view text, std::size_t from)
{
    std::size_t at = std::min(from, text.size());
    while (at > 0 && kindAt(text, at - 1) == Kind::Blank)
        --at;
    if (at > 0 && kindAt(text, at - 1) == Kind::Mark) {
        while (at > 0 && kindAt(text, at - 1) == Kind::Mark)
            --at;
    } else {
        while (at > 0 && kindAt(text, at - 1) == Kind::Word)
            --at;
    }
    return at;
}

// The word that the boundary's next character opens or continues, without the blanks after it.
Span wordAt(std::string_view text, std::size_t position)
{
    const std::size_t at = std::min(position, text.size());
    const std::size_t next = at < text.size() ? at + 1 : at;
    const std::size_t start = previousWordStart(text, next);
    std::size_t end = nextWordStart(text, start);
    while (end > at && kindAt(text, end - 1) == Kind::Blank)
        --end;
    return {start, end};
}

} // namespace ombrix::textmodel
