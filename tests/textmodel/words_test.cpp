// SPDX-License-Identifier: MIT
// Word bounds and the keys' moves within a line, as a desktop line edit has them: the rows
// were read off Qt's QLineEdit (Ctrl+Right, Ctrl+Left and double-clicks at every place).

#include "textmodel/moves.h"
#include "textmodel/words.h"

#include "core/cp1251.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ombrix::textmodel {
namespace {

std::string cp1251(std::string_view utf8) { return utf8ToCp1251(utf8).text; }

struct WordRow {
    const char* text;  // UTF-8, every character in the code page
    std::vector<std::size_t> next;      // Ctrl+Right from each place
    std::vector<std::size_t> previous;  // Ctrl+Left from each place
};

class WordMoves : public testing::TestWithParam<WordRow> {};

TEST_P(WordMoves, shouldStopWhereALineEditStops)
{
    const std::string text = cp1251(GetParam().text);
    ASSERT_EQ(GetParam().next.size(), text.size() + 1);
    for (std::size_t at = 0; at <= text.size(); ++at) {
        EXPECT_EQ(nextWordStart(text, at), GetParam().next[at]) << "from " << at;
        EXPECT_EQ(previousWordStart(text, at), GetParam().previous[at]) << "from " << at;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WordMoves,
    testing::Values(
        // Typographic signs stay in their words; ASCII marks are runs of their own.
        WordRow{"один—два «кавычки» № 5, €10 © … – a,b a.b",
                {9, 9, 9, 9, 9, 9, 9, 9, 9, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 21, 21, 22, 24, 24, 28, 28, 28,
                 28, 30, 30, 32, 32, 34, 34, 35, 36, 38, 38, 39, 40, 41, 41},
                {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 19, 19, 21, 22, 22, 24, 24, 24, 24, 28,
                 28, 30, 30, 32, 32, 34, 35, 36, 36, 38, 39, 40}},
        WordRow{"a, b", {1, 3, 3, 4, 4}, {0, 0, 1, 1, 3}},
        WordRow{"x  ,, y", {3, 3, 3, 6, 6, 6, 7, 7}, {0, 0, 0, 0, 3, 3, 3, 6}},
        WordRow{"", {0}, {0}}));

TEST(WordAt, shouldSelectTheWordADoubleClickSelects)
{
    const struct {
        const char* text;
        std::size_t at;
        Span word;
    } rows[] = {
        {"«кавычки» и", 3, {0, 9}},   // the quotation marks belong to the word
        {"«кавычки» и", 0, {0, 9}},
        {"один два", 2, {0, 4}},
        {"один два", 8, {5, 8}},      // at the end: the last word
        {"a, b", 1, {1, 2}},          // a mark is a word of its own
        {"x  ,, y", 2, {0, 2}},       // in the blanks: the word before, and the blanks up to the place
        {"", 0, {0, 0}},
    };
    for (const auto& [text, at, word] : rows)
        EXPECT_EQ(wordAt(cp1251(text), at), word) << text << " at " << at;
}

TEST(MoveInLine, shouldLeaveASelectionAtItsEdgeOnTheArrowsSide)
{
    const std::string line = "abcdef";
    const Caret selected{1, 4};
    const struct {
        Move move;
        bool select;
        std::size_t to;
    } rows[] = {
        {Move::NextChar, false, 4},      {Move::PreviousChar, false, 1}, {Move::NextChar, true, 5},
        {Move::PreviousChar, true, 3},   {Move::StartOfLine, false, 0},  {Move::EndOfLine, true, 6},
        {Move::StartOfDocument, true, 0}, {Move::EndOfDocument, false, 6},
    };
    for (const auto& [move, select, to] : rows)
        EXPECT_EQ(moveInLine(line, selected, move, select), to) << static_cast<int>(move) << " " << select;
    EXPECT_EQ(moveInLine(line, Caret{6, 6}, Move::NextChar, false), 6u);
    EXPECT_EQ(moveInLine(line, Caret{0, 0}, Move::PreviousChar, false), 0u);
}

} // namespace
} // namespace ombrix::textmodel
