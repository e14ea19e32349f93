// SPDX-License-Identifier: MIT
#pragma once

// The text read once before it is written: every character checked, the letters of every
// line counted.

#include "core/base/request.h"
#include "core/byte_scan.h"
#include "core/letters/graphemes.h"
#include "core/letters/utf8.h"
#include "core/letters/utf8_check.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

namespace ombrix::letters {

/** What the text holds: how many letters each line has (a text without line breaks is one
 *  line), and all of them. */
struct TextPlan {
    std::vector<std::size_t> lineLetters;
    std::size_t letters = 0;
};

/** What the text may hold. */
struct TextRules {
    bool lineBreaks = true;   // else a line break is refused
    bool windows1251 = false; // every character must be one of the code page
    bool sectionSign = true;  // else a § is refused
};

/** Whether the cluster that starts at `begin` is a line break: LF, CR LF or CR. */
inline bool isLineBreak(const char* begin) { return *begin == '\n' || *begin == '\r'; }

/** What is wrong with the cluster [begin, end) of `text` under the rules, if anything: a
 *  control character other than a line break, a line break where none may stand, a character
 *  that the code page lacks. A control character and a line break are clusters of their own. */
std::optional<GradientError> checkCluster(std::string_view text, const char* begin, const char* end, TextRules rules);

/** The characters of the well-formed UTF-8 [begin, end): the bytes that are not continuations. */
inline std::size_t characterCount(const char* begin, const char* end)
{
    std::size_t continuations = 0;
    const char* p = begin;
    for (; end - p >= 8; p += 8) {
        std::uint64_t x;
        std::memcpy(&x, p, 8);
        // A continuation has its high bit set and the next one clear; the product sums the
        // eight flags in its top byte.
        const std::uint64_t flags = (x & ~(x << 1) & 0x8080808080808080u) >> 7;
        continuations += static_cast<std::size_t>((flags * 0x0101010101010101u) >> 56);
    }
    for (; p != end; ++p)
        continuations += isContinuationByte(*p) ? 1 : 0;
    return static_cast<std::size_t>(end - begin) - continuations;
}

/** The text's plan, or the first thing wrong with it (bytes that are not UTF-8 first); calls
 *  visit(begin, end) for every cluster before the first wrong one, or visitRun(begin, end) for
 *  a run of letters of one character each (see forEachCluster). */
template <class Visit, class VisitRun>
std::variant<TextPlan, GradientError> planText(std::string_view text, TextRules rules, Visit&& visit,
                                               VisitRun&& visitRun)
{
    if (const std::optional<std::size_t> bad = firstInvalidByte(text))
        return GradientError{.problem = GradientProblem::invalidUtf8, .position = *bad + 1};
    TextPlan plan;
    std::size_t line = 0;
    std::optional<GradientError> error;
    forEachCluster(text, [&](const char* begin, const char* end) {
        if (error)
            return;
        const auto lead = static_cast<unsigned char>(*begin);
        // Only these clusters can be wrong: controls, C1 controls (C2 80…9F), and with the
        // code page anything but ASCII.
        if ((lead < 0x20 || lead == 0x7F || lead == 0xC2 || (rules.windows1251 && lead >= 0x80))
            && (error = checkCluster(text, begin, end, rules)))
            return;
        visit(begin, end);
        if (isLineBreak(begin)) {
            plan.lineLetters.push_back(line);
            line = 0;
            return;
        }
        ++line;
        ++plan.letters;
    }, [&](const char* begin, const char* end) {
        if (error)
            return;
        // Characters of class `other` are never controls nor line breaks; only the code page
        // can lack them, and only a § (C2 A7) can be refused besides.
        const auto refuse = [&](const char* p) {
            if (!(error = checkCluster(text, p, p + sequenceLength(*p), rules)))
                return false;
            // The letters before the wrong one are visited as clusters.
            for (const char* q = begin; q != p; q += sequenceLength(*q))
                visit(q, q + sequenceLength(*q));
            return true;
        };
        if (rules.windows1251) {
            for (const char* p = begin; p != end; p += sequenceLength(*p)) {
                if (static_cast<unsigned char>(*p) >= 0x80 && refuse(p))
                    return;
            }
        } else if (!rules.sectionSign) {
            // C2 is never a continuation byte: a search for it finds leads alone.
            for (const char* p = findByte(begin, end, '\xC2'); p != end; p = findByte(p + 2, end, '\xC2')) {
                if (refuse(p))
                    return;
            }
        }
        const std::size_t count = characterCount(begin, end);
        visitRun(begin, end);
        line += count;
        plan.letters += count;
    });
    if (error)
        return *error;
    plan.lineLetters.push_back(line);
    return plan;
}

} // namespace ombrix::letters
