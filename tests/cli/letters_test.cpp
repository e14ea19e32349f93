// SPDX-License-Identifier: MIT
#include "cli/letters.h"

#include <gtest/gtest.h>

using namespace ombrix::cli;

// Tests the step from UTF-8 text to Windows-1251 letters, along with the trimming of its ends.
// toLetters returns either the converted bytes or a Failure that names the first fault, its place
// and the option the text came from. Two helpers remove at most one byte order mark from the start
// and one line end from the finish.
TEST(Letters, UnicodeBecomesWindows1251)
{
    const auto letters = toLetters("Ёлка № 1 «€»");
    ASSERT_TRUE(std::holds_alternative<std::string>(letters));
    EXPECT_EQ(std::get<std::string>(letters), "\xA8\xEB\xEA\xE0 \xB9 1 \xAB\x88\xBB");
}

struct BadText {
    std::string utf8;
    Problem problem;
    std::size_t position;    // letter, or byte for invalid UTF-8
    char32_t character;
};

class BadLetters : public testing::TestWithParam<BadText> {};

// The option passed in must come back in the Failure. The ASSERT guards std::get, which would
// throw on converted text.
TEST_P(BadLetters, NameTheFirstFaultAndWhere)
{
    const auto letters = toLetters(GetParam().utf8, "--font");
    ASSERT_TRUE(std::holds_alternative<Failure>(letters));
    const Failure& f = std::get<Failure>(letters);
    EXPECT_EQ(f.problem, GetParam().problem);
    EXPECT_EQ(f.position, GetParam().position);
    EXPECT_EQ(f.character, GetParam().character);
    EXPECT_EQ(f.option, "--font");
}

// Positions count from 1, in letters or in bytes: "中" in "аб中" is letter 3 although it starts at
// byte 5, while in "я\xC0\xAF" the bad byte is 3 because "я" takes two.
INSTANTIATE_TEST_SUITE_P(Table, BadLetters, testing::Values(
    BadText{"аб中", Problem::notInCodePage, 3, U'中'},
    BadText{"ab\U0001F600", Problem::notInCodePage, 3, 0x1F600},
    BadText{"é", Problem::notInCodePage, 1, U'é'},
    BadText{"a\tb", Problem::controlCharacter, 2, 0x09},
    BadText{"ab\n", Problem::controlCharacter, 3, 0x0A},
    BadText{"ab\x7F", Problem::controlCharacter, 3, 0x7F},
    // in the code page (as 0x98), and still a control character
    BadText{"ab\u0098", Problem::controlCharacter, 3, 0x98},
    // not in the code page, and named as the control character it is
    BadText{"a\u009Bb", Problem::controlCharacter, 2, 0x9B},
    // the control character comes before the letter the code page lacks
    BadText{"a\r中", Problem::controlCharacter, 2, 0x0D},
    BadText{"a中\r", Problem::notInCodePage, 2, U'中'},
    BadText{"ab\xFF", Problem::invalidUtf8, 3, 0},
    BadText{"я\xC0\xAF", Problem::invalidUtf8, 3, 0},           // overlong '/'
    BadText{"\xED\xA0\x80", Problem::invalidUtf8, 1, 0},        // a surrogate
    BadText{"ab\xF4\x90\x80\x80", Problem::invalidUtf8, 3, 0},  // above U+10FFFF
    BadText{"ab\xD0", Problem::invalidUtf8, 3, 0},              // cut short
    BadText{"\xD0\x41", Problem::invalidUtf8, 1, 0}));

// The literals are split after \xBF because a hex escape would take in the "a" or "b" that
// follows. A mark inside the text, or only part of one, stays.
TEST(Letters, OneByteOrderMarkAtTheStartIsNoLetter)
{
    EXPECT_EQ(withoutByteOrderMark("\xEF\xBB\xBF" "ab"), "ab");
    EXPECT_EQ(withoutByteOrderMark("\xEF\xBB\xBF\xEF\xBB\xBF" "ab"), "\xEF\xBB\xBF" "ab");
    EXPECT_EQ(withoutByteOrderMark("a\xEF\xBB\xBF" "b"), "a\xEF\xBB\xBF" "b");
    EXPECT_EQ(withoutByteOrderMark("\xEF\xBB"), "\xEF\xBB");
    EXPECT_EQ(withoutByteOrderMark(""), "");
}

// A "\r" goes only together with the "\n" after it, so "ab\r" is unchanged.
TEST(Letters, OneLineEndOfStandardInputIsNoLetter)
{
    EXPECT_EQ(withoutFinalLineEnd("ab\n"), "ab");
    EXPECT_EQ(withoutFinalLineEnd("ab\r\n"), "ab");
    EXPECT_EQ(withoutFinalLineEnd("ab\n\n"), "ab\n");
    EXPECT_EQ(withoutFinalLineEnd("ab\r"), "ab\r");
    EXPECT_EQ(withoutFinalLineEnd("ab"), "ab");
    EXPECT_EQ(withoutFinalLineEnd("\n"), "");
}
