// SPDX-License-Identifier: MIT
#include "core/letters/utf8.h"

#include <gtest/gtest.h>

#include <unicode/utf8.h>

#include <cstdint>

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
