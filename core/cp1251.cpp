// SPDX-License-Identifier: MIT
#include "core/cp1251.h"

#include <array>
#include <cstdint>

namespace ombrix {
namespace {

// The upper half of the code page, 0x80 to 0xBF; 0xC0 to 0xFF are U+0410 to U+044F.
constexpr std::array<char16_t, 64> upperHalf{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// The UTF-8 form of every byte: its length, then up to three bytes.
struct Utf8Form {
    std::uint8_t size;
    std::array<char, 3> bytes;
};

constexpr Utf8Form utf8Form(char32_t c)
{
    if (c < 0x80)
        return {1, {static_cast<char>(c), 0, 0}};
    if (c < 0x800)
        return {2, {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F)), 0}};
    return {3, {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                static_cast<char>(0x80 | (c & 0x3F))}};
}

constexpr char32_t decodeByte(unsigned byte)
{
    if (byte < 0x80)
        return byte;
    if (byte < 0xC0)
        return upperHalf[byte - 0x80];
    return 0x0410 + (byte - 0xC0);
}

constexpr std::array<Utf8Form, 256> utf8Forms = [] {
    std::array<Utf8Form, 256> forms{};
    for (unsigned b = 0; b < 256; ++b)
        forms[b] = utf8Form(decodeByte(b));
    return forms;
}();

// One UTF-8 sequence read from the front of a text.
struct Sequence {
    char32_t c;
    std::size_t size;  // 0 when the bytes are not UTF-8
};

Sequence readSequence(std::string_view s, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[at + i]); };
    const unsigned lead = byte(0);
    std::size_t size = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4, c = lead & 0x07, least = 0x10000;
    } else {
        return {0, 0};
    }
    if (s.size() - at < size)
        return {0, 0};
    for (std::size_t i = 1; i < size; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return {0, 0};
        c = (c << 6) | (byte(i) & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return {0, 0};
    return {c, size};
}

} // namespace

char32_t cp1251ToUnicode(unsigned char byte)
{
    return decodeByte(byte);
}

int unicodeToCp1251(char32_t c)
{
    if (c < 0x80)
        return static_cast<int>(c);
    if (c >= 0x0410 && c <= 0x044F)
        return static_cast<int>(c - 0x0410 + 0xC0);
    for (std::size_t i = 0; i < upperHalf.size(); ++i) {
        if (upperHalf[i] == c)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

void appendCp1251AsUtf8(std::string& out, std::string_view cp1251)
{
    std::size_t added = 0;
    for (const char ch : cp1251)
        added += utf8Forms[static_cast<unsigned char>(ch)].size;
    const std::size_t start = out.size();
    // Each byte's three bytes are written whole; the last may reach two bytes further.
    out.resize(start + added + 2);
    char* to = out.data() + start;
    for (const char ch : cp1251) {
        const Utf8Form& form = utf8Forms[static_cast<unsigned char>(ch)];
        to[0] = form.bytes[0];
        to[1] = form.bytes[1];
        to[2] = form.bytes[2];
        to += form.size;
    }
    out.resize(start + added);
}

std::string cp1251ToUtf8(std::string_view cp1251)
{
    std::string out;
    appendCp1251AsUtf8(out, cp1251);
    return out;
}

Utf8ToCp1251 utf8ToCp1251(std::string_view utf8)
{
    Utf8ToCp1251 result;
    result.text.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        if (lead < 0x80) {
            result.text += static_cast<char>(lead);
            ++at;
            continue;
        }
        const Sequence seq = readSequence(utf8, at);
        const int byte = seq.size == 0 ? -1 : unicodeToCp1251(seq.c);
        if (byte < 0) {
            result.failure = seq.size == 0 ? Utf8ToCp1251::Failure::invalidUtf8
                                           : Utf8ToCp1251::Failure::notInCodePage;
            result.byteOffset = at;
            result.letter = result.text.size() + 1;
            result.character = seq.c;
            return result;
        }
        result.text += static_cast<char>(byte);
        at += seq.size;
    }
    return result;
}

} // namespace ombrix
