// SPDX-License-Identifier: MIT
// Windows' UTF-16 (arguments, file names, typed text) and the program's UTF-8, given here as
// UTF-16 code units whatever the width of wchar_t.
#include "cli/utf16.h"

#include <gtest/gtest.h>

using namespace ombrix::cli;

namespace {

// Checks the conversions between wide strings and UTF-8 and the handling of typed input. This
// helper stores one code unit per wchar_t, so a surrogate pair stays two elements even where
// wchar_t is 32 bits wide. A table of pairs is run in both directions, and separate tests cover
// malformed bytes, line ends and Ctrl+Z.
std::wstring units(std::initializer_list<char16_t> list)
{
    return std::wstring(list.begin(), list.end());
}

// A row must hold in both directions, so input that does not come back unchanged belongs in a
// separate test.
struct Conversion {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::wstring wide;
    std::string utf8;
};

class Utf16Conversion : public testing::TestWithParam<Conversion> {};

} // namespace

TEST_P(Utf16Conversion, GoesToUtf8AndComesBackUnchanged)
{
    EXPECT_EQ(utf8FromWide(GetParam().wide), GetParam().utf8);
    EXPECT_EQ(wideFromUtf8(GetParam().utf8), GetParam().wide);
}

INSTANTIATE_TEST_SUITE_P(Utf16, Utf16Conversion, testing::Values(
    Conversion{"ascii", units({u'H', u'i', u'!'}), "Hi!"},
    Conversion{"cyrillic", units({0x0401, 0x0436}), "\xD0\x81\xD0\xB6"},
    Conversion{"three_bytes", units({0x20AC}), "\xE2\x82\xAC"},
    Conversion{"surrogate_pair", units({0xD83D, 0xDE00}), "\xF0\x9F\x98\x80"},
    // A lone half keeps its three-byte form, which the UTF-8 check refuses by its byte.
    Conversion{"lone_high_surrogate", units({u'a', 0xD83D, u'b'}), "a\xED\xA0\xBD" "b"},
    Conversion{"lone_low_surrogate_at_the_end", units({0xDE00}), "\xED\xB8\x80"},
    Conversion{"halves_in_the_wrong_order", units({0xDE00, 0xD83D}), "\xED\xB8\x80\xED\xA0\xBD"},
    Conversion{"empty", units({}), ""}),
    [](const auto& row) { return std::string(row.param.name); });

// These cases work one way only: FF becomes the unit 00FF, whose own UTF-8 form is two bytes. A
// sequence cut short gives one unit for each byte it has.
TEST(Utf16, BytesThatBeginNoSequenceStandForTheirLatin1Letters)
{
    EXPECT_EQ(wideFromUtf8("a\xFF" "b"), units({u'a', 0xFF, u'b'}));
    EXPECT_EQ(wideFromUtf8("\xD0"), units({0xD0}));
    EXPECT_EQ(wideFromUtf8("\xE2\x82"), units({0xE2, 0x82}));
}

TEST(Utf16, TypedLinesEndWithLineFeeds)
{
    const TypedText piece = typedText(units({u'a', u'b', u'\r', u'\n', 0x0436, u'\r', u'\n'}));
    EXPECT_EQ(piece.utf8, "ab\n\xD0\xB6\n");
    EXPECT_FALSE(piece.ended);
    // A carriage return without a line feed after it is kept.
    EXPECT_EQ(typedText(units({u'a', u'\r', u'b'})).utf8, "a\rb");
}

TEST(Utf16, CtrlZEndsTheTypedInput)
{
    const TypedText piece = typedText(units({0x0401, u'\r', u'\n', 0x1A, u'x', u'\r', u'\n'}));
    EXPECT_EQ(piece.utf8, "\xD0\x81\n");
    EXPECT_TRUE(piece.ended);
    // Ctrl+Z alone yields no text, so the flag is what tells the end of input from an empty piece.
    EXPECT_TRUE(typedText(units({0x1A})).ended);
    EXPECT_EQ(typedText(units({0x1A})).utf8, "");
}
