// SPDX-License-Identifier: MIT
#include "core/letters/utf8.h"
#include "core/letters/utf8_check.h"

#include <gtest/gtest.h>

#include <unicode/utf8.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

using namespace ombrix::letters;

// Every code point that UTF-8 can carry is written as ICU writes it, and reads back as itself.
TEST(Utf8, EveryCodePointIsWrittenAsIcuWritesItAndReadsBack)
{
    for (char32_t c = 0; c < 0x110000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        std::uint8_t expected[4];
        std::int32_t length = 0;
        U8_APPEND_UNSAFE(expected, length, static_cast<UChar32>(c));
        const Encoded written = encodeUtf8(c);
        ASSERT_EQ(written.view(), std::string_view(reinterpret_cast<const char*>(expected), static_cast<std::size_t>(length)))
            << std::hex << static_cast<std::uint32_t>(c);
        const Decoded read = decodeUtf8(written.bytes.data());
        ASSERT_EQ(read.code, c);
        ASSERT_EQ(read.length, written.length);
    }
}

// Texts of good characters of every length with a bad piece or two among them (placed at
// every offset from a 32-byte block's edge), or none: the checks find the first one where
// the character-by-character reading finds it.
TEST(Utf8, TheTextChecksFindTheFirstBadByteWhereTheReadingFindsIt)
{
    const std::vector<std::string> good = {"a", " ", "~", "\x7F", "\u00E9", "\u07FF", "\u0800", "\uD7FF", "\uE000",
                                           "\uFFFD", "\U00010000", "\U0001F600", "\U0010FFFF"};
    const std::vector<std::string> bad = {
        "\x80", "\xBF", "\xC0\x80", "\xC1\xBF", "\xC2", "\xC2" "a", "\xE0\x80\x80", "\xE0\x9F\xBF", "\xE1\x80",
        "\xED\xA0\x80", "\xED\xBF\xBF", "\xF0\x80\x80\x80", "\xF0\x8F\xBF\xBF", "\xF4\x90\x80\x80",
        "\xF5\x80\x80\x80", "\xF8\x80\x80\x80\x80", "\xFF", "\xF0\x9F\x98", "\xE2\x82\xAC\x80"};
    std::mt19937 random(32);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const std::size_t length = 1 + random() % 200;
        while (text.size() < length)
            text += good[random() % good.size()];
        for (int k = static_cast<int>(random() % 3); k > 0; --k) {
            std::size_t at = random() % (text.size() + 1);
            while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0u) == 0x80u)
                ++at;  // between two characters
            text.insert(at, bad[random() % bad.size()]);
        }
        const std::optional<std::size_t> expected = firstInvalidUtf8(text);
        ASSERT_EQ(firstInvalidByte(text), expected) << round;
        ASSERT_EQ(firstInvalidBytePlain(text), expected) << round;
    }
}
