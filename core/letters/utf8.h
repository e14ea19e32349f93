// SPDX-License-Identifier: MIT
#pragma once

// Reading and writing UTF-8 one character at a time.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace ombrix::letters {

/** Whether `byte` continues a UTF-8 sequence (10xxxxxx) rather than starting one. */
inline bool isContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u; }

/** One character read from UTF-8: its code point and the bytes it took. */
struct Decoded {
    char32_t code;
    unsigned length;
};

/** Reads the character at `p`, which starts a well-formed sequence (see firstInvalidUtf8). */
inline Decoded decodeUtf8(const char* p)
{
    const auto b0 = static_cast<unsigned char>(p[0]);
    if (b0 < 0x80)
        return {b0, 1};
    const auto tail = [p](int i) { return static_cast<char32_t>(static_cast<unsigned char>(p[i]) & 0x3Fu); };
    if (b0 < 0xE0)
        return {(static_cast<char32_t>(b0 & 0x1Fu) << 6) | tail(1), 2};
    if (b0 < 0xF0)
        return {(static_cast<char32_t>(b0 & 0x0Fu) << 12) | (tail(1) << 6) | tail(2), 3};
    return {(static_cast<char32_t>(b0 & 0x07u) << 18) | (tail(1) << 12) | (tail(2) << 6) | tail(3), 4};
}

/** A character's UTF-8 form: its bytes and how many of them there are. */
struct Encoded {
    std::array<char, 4> bytes;
    unsigned length;
    std::string_view view() const { return {bytes.data(), length}; }
};

/** Writes a code point below U+110000 as UTF-8; a surrogate gets the three-byte form that no
 *  strict reader takes, so a lone one is refused where it stands. */
constexpr Encoded encodeUtf8(char32_t c)
{
    const auto byte = [](char32_t v) { return static_cast<char>(v); };
    if (c < 0x80)
        return {{byte(c), 0, 0, 0}, 1};
    if (c < 0x800)
        return {{byte(0xC0 | (c >> 6)), byte(0x80 | (c & 0x3F)), 0, 0}, 2};
    if (c < 0x10000)
        return {{byte(0xE0 | (c >> 12)), byte(0x80 | ((c >> 6) & 0x3F)), byte(0x80 | (c & 0x3F)), 0}, 3};
    return {{byte(0xF0 | (c >> 18)), byte(0x80 | ((c >> 12) & 0x3F)), byte(0x80 | ((c >> 6) & 0x3F)),
             byte(0x80 | (c & 0x3F))},
            4};
}

/** The length of the well-formed sequence at `p` (before `end`), or 0 when it is none: strict
 *  UTF-8, without overlong forms, surrogates or values above U+10FFFF. */
inline unsigned wellFormedLength(const char* p, const char* end)
{
    const auto at = [p](int i) { return static_cast<unsigned char>(p[i]); };
    const auto left = end - p;
    const unsigned char b0 = at(0);
    if (b0 < 0x80)
        return 1;
    const auto continuation = [&](int i) { return i < left && (at(i) & 0xC0u) == 0x80u; };
    if (b0 >= 0xC2 && b0 <= 0xDF)
        return continuation(1) ? 2 : 0;
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        if (!continuation(1) || !continuation(2))
            return 0;
        if ((b0 == 0xE0 && at(1) < 0xA0) || (b0 == 0xED && at(1) >= 0xA0))
            return 0;  // overlong, or a surrogate
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        if (!continuation(1) || !continuation(2) || !continuation(3))
            return 0;
        if ((b0 == 0xF0 && at(1) < 0x90) || (b0 == 0xF4 && at(1) >= 0x90))
            return 0;  // overlong, or above U+10FFFF
        return 4;
    }
    return 0;
}

/** The 0-based offset of the first byte that does not start a well-formed sequence. */
inline std::optional<std::size_t> firstInvalidUtf8(std::string_view text)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end) {
        const unsigned length = wellFormedLength(p, end);
        if (length == 0)
            return static_cast<std::size_t>(p - text.data());
        p += length;
    }
    return std::nullopt;
}

} // namespace ombrix::letters
