// SPDX-License-Identifier: MIT
#include "core/letters/text_plan.h"

#include "core/cp1251.h"
#include "core/letters/utf8.h"

#include <cstring>

namespace ombrix::letters {
namespace {

// Control characters as the window's text box refuses them: C0, DEL and C1.
bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// The 1-based number of the character that starts at `at`.
std::size_t characterNumber(std::string_view text, const char* at)
{
    // Each lead byte before `at` adds one and continuation bytes add none: for a two-byte letter,
    // then `at`, the result is 1 + 1 + 0 = 2.
    std::size_t number = 1;
    for (const char* p = text.data(); p != at; ++p)
        number += (static_cast<unsigned char>(*p) & 0xC0u) != 0x80u ? 1 : 0;
    return number;
}

} // namespace

// Stops at the first refused character, so later ones in the cluster go unreported. `begin` must
// point into `text`, since positions are counted from its start.
std::optional<GradientError> checkCluster(std::string_view text, const char* begin, const char* end, TextRules rules)
{
    for (const char* p = begin; p != end;) {
        const Decoded d = decodeUtf8(p);
        // Counting rescans the text from its start, so it is put off until a character is refused.
        const auto number = [&] { return characterNumber(text, p); };
        // Tested before isControl, which would also match LF and CR and refuse them even where
        // line breaks may stand.
        if (d.code == '\n' || d.code == '\r') {
            if (!rules.lineBreaks)
                return GradientError{.problem = GradientProblem::lineBreakUnsupported, .position = number()};
        } else if (isControl(d.code)) {
            return GradientError{.problem = GradientProblem::controlCharacter, .position = number(), .character = d.code};
        } else if (d.code == U'\u00A7' && !rules.sectionSign) {
            return GradientError{.problem = GradientProblem::sectionSign, .position = number()};
        } else if (rules.windows1251 && unicodeToCp1251(d.code) < 0) {
            return GradientError{.problem = GradientProblem::notInCodePage, .position = number(), .character = d.code};
        }
        p += d.length;
    }
    return std::nullopt;
}

} // namespace ombrix::letters
