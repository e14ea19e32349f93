// SPDX-License-Identifier: MIT
// The code page to and from UTF-16, the form the windows' strings hold.
#include "core/cp1251.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ombrix;

namespace {

std::u16string utf16(std::string_view cp1251)
{
    std::u16string out(cp1251.size(), u'\0');
    EXPECT_EQ(cp1251ToUtf16(cp1251, out.data()), out.data() + out.size());
    return out;
}

std::string cp1251(std::u16string_view text)
{
    std::string out(text.size(), '\0');
    out.resize(static_cast<std::size_t>(utf16ToCp1251(text, out.data()) - out.data()));
    return out;
}

} // namespace

// Every byte at every place of a text longer than the sixteen bytes read at once, so that
// each lands in a full block and in the tail.
TEST(Cp1251Utf16, EveryByteDecodesAtEveryPlace)
{
    for (unsigned b = 0; b < 256; ++b) {
        for (std::size_t at = 0; at < 37; ++at) {
            std::string text(37, 'a');
            text[at] = static_cast<char>(b);
            const std::u16string decoded = utf16(text);
            ASSERT_EQ(decoded[at], static_cast<char16_t>(cp1251ToUnicode(static_cast<unsigned char>(b)))) << b << " at " << at;
            ASSERT_EQ(decoded[at == 0 ? 1 : 0], u'a') << b << " at " << at;
        }
    }
}

TEST(Cp1251Utf16, EveryByteComesBackFromItsUnit)
{
    std::string all;
    for (unsigned b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(cp1251(utf16(all)), all);
}

TEST(Cp1251Utf16, WritesTheSubstituteForWhatTheCodePageLacks)
{
    const struct {
        std::u16string text;
        std::string bytes;
    } cases[] = {
        {u"", ""},
        {u"Aя", "A\xFF"},
        {u"€…№", "\x88\x85\xB9"},
        {u"\u0098\u00A0", "\x98\xA0"},
        {u"a中b", "a\x1A" "b"},
        {u"\uFFFD", "\x1A"},
        {u"x\U0001F600y", "x\x1Ay"},              // a pair is one character
        {std::u16string(u"\xD800x"), "\x1Ax"},    // a lone high surrogate
        {std::u16string(u"\xDC00x"), "\x1Ax"},    // a lone low surrogate
        {std::u16string(u"x\xD800"), "x\x1A"},    // a high surrogate at the end
        {std::u16string(u"\xDC00\xD800"), "\x1A\x1A"},
    };
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(cp1251(text), bytes) << testing::PrintToString(bytes);
}
