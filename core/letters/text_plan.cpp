// SPDX-License-Identifier: MIT
#include "core/letters/text_plan.h"

#include "core/cp1251.h"
#include "core/letters/graphemes.h"
#include "core/letters/utf8.h"

#include <optional>

namespace ombrix::letters {
namespace {

// Control characters as the window's text box refuses them: C0, DEL and C1.
bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

std::optional<GradientError> checkCharacters(std::string_view text, TextRules rules)
{
    if (const std::optional<std::size_t> bad = firstInvalidUtf8(text))
        return GradientError{.problem = GradientProblem::invalidUtf8, .position = *bad + 1};
    std::size_t number = 0;
    for (const char* p = text.data(); p != text.data() + text.size();) {
        const auto byte = static_cast<unsigned char>(*p);
        const Decoded d = byte < 0x80 ? Decoded{byte, 1} : decodeUtf8(p);
        p += d.length;
        ++number;
        if (d.code >= 0x20 && d.code < 0x7F)
            continue;
        if (d.code == '\n' || d.code == '\r') {
            if (!rules.lineBreaks)
                return GradientError{.problem = GradientProblem::lineBreakUnsupported, .position = number};
            continue;
        }
        if (isControl(d.code))
            return GradientError{.problem = GradientProblem::controlCharacter, .position = number, .character = d.code};
        if (rules.windows1251 && unicodeToCp1251(d.code) < 0)
            return GradientError{.problem = GradientProblem::notInCodePage, .position = number, .character = d.code};
    }
    return std::nullopt;
}

} // namespace

std::variant<TextPlan, GradientError> planText(std::string_view text, TextRules rules)
{
    if (std::optional<GradientError> error = checkCharacters(text, rules))
        return *error;
    TextPlan plan;
    std::size_t line = 0;
    forEachCluster(text, [&line, &plan](const char* begin, const char*) {
        if (isLineBreak(begin)) {
            plan.lineLetters.push_back(line);
            line = 0;
            return;
        }
        ++line;
        ++plan.letters;
    });
    plan.lineLetters.push_back(line);
    return plan;
}

} // namespace ombrix::letters
