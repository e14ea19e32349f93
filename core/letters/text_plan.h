// SPDX-License-Identifier: MIT
#pragma once

// The text read once before it is written: every character checked, the letters of every
// line counted.

#include "core/gradient.h"

#include <cstddef>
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
};

/** Whether the cluster [begin, end) is a line break: LF, CR LF or CR. */
inline bool isLineBreak(const char* begin) { return *begin == '\n' || *begin == '\r'; }

/** The text's plan, or the first thing wrong with it: bytes that are not UTF-8, a control
 *  character other than a line break, a line break where none may stand, a character that the
 *  code page lacks. */
std::variant<TextPlan, GradientError> planText(std::string_view text, TextRules rules);

} // namespace ombrix::letters
