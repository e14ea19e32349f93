// SPDX-License-Identifier: MIT
#include "core/cp1251.h"

#include "core/base/simd.h"
#include "core/byte_scan.h"
#include "core/letters/utf8.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if OMBRIX_SSE2
#include <emmintrin.h>
#endif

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
    const letters::Encoded e = letters::encodeUtf8(c);
    return {static_cast<std::uint8_t>(e.length), {e.bytes[0], e.bytes[1], e.bytes[2]}};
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

constexpr std::uint64_t highBits = 0x8080808080808080u;

// How many of the eight bytes of `word`, in memory order, come before the first that is
// not ASCII.
int asciiPrefix(std::uint64_t word)
{
    const std::uint64_t high = word & highBits;
    if (high == 0)
        return 8;
    if constexpr (std::endian::native == std::endian::little)
        return std::countr_zero(high) / 8;
    else
        return std::countl_zero(high) / 8;
}

// Converts the bytes from `from` to `end`, which may all be read. Markup is mostly ASCII:
// runs of it are copied sixteen bytes at a time (core/byte_scan.h), which may write up to
// sixteen bytes past the run; the room for the UTF-8 leaves that.
char* toUtf8(const char* from, const char* const end, char* to)
{
    for (;;) {
        const PlainRun run = copyPlainRun(from, end, to, end);
        to = run.out;
        if (run.at == end)
            return to;
        const Utf8Form& form = utf8Forms[static_cast<unsigned char>(*run.at)];
        // All three bytes are written; the size says how many count.
        std::memcpy(to, form.bytes.data(), 3);
        to += form.size;
        from = run.at + 1;
    }
}

// The code-page byte of every character below U+0800, -1 where there is none: what a
// two-byte UTF-8 sequence can hold, Cyrillic among it.
constexpr std::array<std::int16_t, 0x800> lowBytes = [] {
    std::array<std::int16_t, 0x800> table{};
    table.fill(-1);
    for (unsigned b = 0; b < 256; ++b) {
        if (decodeByte(b) < 0x800)
            table[decodeByte(b)] = static_cast<std::int16_t>(b);
    }
    return table;
}();

// Every byte's UTF-16 unit.
constexpr std::array<char16_t, 256> utf16Units = [] {
    std::array<char16_t, 256> units{};
    for (unsigned b = 0; b < 256; ++b)
        units[b] = static_cast<char16_t>(decodeByte(b));
    return units;
}();

bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// The byte of one character that may stand outside the two-byte range of UTF-8.
char encodeCharacter(char32_t c)
{
    const int byte = c < lowBytes.size() ? lowBytes[c] : unicodeToCp1251(c);
    return byte < 0 ? cp1251Substitute : static_cast<char>(byte);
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

std::size_t cp1251ToUtf8(std::string_view cp1251, char* out)
{
    const char* const end = cp1251.data() + cp1251.size();
    return static_cast<std::size_t>(toUtf8(cp1251.data(), end, out) - out);
}

const std::array<std::array<char, 4>, 256>& cp1251Utf8Table()
{
    static constexpr std::array<std::array<char, 4>, 256> table = [] {
        std::array<std::array<char, 4>, 256> result{};
        for (std::size_t b = 0; b < result.size(); ++b)
            result[b] = {utf8Forms[b].bytes[0], utf8Forms[b].bytes[1], utf8Forms[b].bytes[2],
                         static_cast<char>(utf8Forms[b].size)};
        return result;
    }();
    return table;
}

void appendCp1251AsUtf8(std::string& out, std::string_view cp1251)
{
    const std::size_t start = out.size();
    out.resize(start + 3 * cp1251.size());
    out.resize(start + cp1251ToUtf8(cp1251, out.data() + start));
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
    result.text.resize(utf8.size());  // never more bytes than the UTF-8 has
    char* to = result.text.data();
    std::size_t at = 0;
    while (at < utf8.size()) {
        if (utf8.size() - at >= 8) {
            std::uint64_t word;
            std::memcpy(&word, utf8.data() + at, 8);
            std::memcpy(to, &word, 8);  // the room is there: the text is as long as the UTF-8
            const int ascii = asciiPrefix(word);
            to += ascii;
            at += ascii;
            if (ascii != 0)
                continue;
        }
        const auto lead = static_cast<unsigned char>(utf8[at]);
        if (lead < 0x80) {
            *to++ = static_cast<char>(lead);
            ++at;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF && utf8.size() - at >= 2) {
            const auto next = static_cast<unsigned char>(utf8[at + 1]);
            const int byte = (next & 0xC0) == 0x80 ? lowBytes[((lead & 0x1Fu) << 6) | (next & 0x3Fu)] : -1;
            if (byte >= 0) {
                *to++ = static_cast<char>(byte);
                at += 2;
                continue;
            }
        }
        const Sequence seq = readSequence(utf8, at);
        const int byte = seq.size == 0 ? -1 : unicodeToCp1251(seq.c);
        if (byte < 0) {
            result.failure = seq.size == 0 ? Utf8ToCp1251::Failure::invalidUtf8
                                           : Utf8ToCp1251::Failure::notInCodePage;
            result.byteOffset = at;
            result.letter = static_cast<std::size_t>(to - result.text.data()) + 1;
            result.character = seq.c;
            break;
        }
        *to++ = static_cast<char>(byte);
        at += seq.size;
    }
    result.text.resize(static_cast<std::size_t>(to - result.text.data()));
    return result;
}


// Widens sixteen bytes at a time as if they were ASCII, then puts the upper half's characters
// in place of the bytes from 0x80 up.
char16_t* cp1251ToUtf16(std::string_view cp1251, char16_t* out)
{
    const auto* in = reinterpret_cast<const unsigned char*>(cp1251.data());
    const std::size_t size = cp1251.size();
    std::size_t i = 0;
#if OMBRIX_SSE2  // window_bench BM_CtrlH/1000000: 9.3 ms, 15.8 ms without the vector paths
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= size; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(block, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(block, zero));
        for (auto upper = static_cast<unsigned>(_mm_movemask_epi8(block)); upper != 0; upper &= upper - 1) {
            const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(upper));
            out[at] = utf16Units[in[at]];
        }
    }
#endif
    for (; i < size; ++i)
        out[i] = utf16Units[in[i]];
    return out + size;
}

char* utf16ToCp1251(std::u16string_view text, char* out)
{
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
        const char32_t unit = text[i];
        if (unit < 0x80) {
            *out++ = static_cast<char>(unit);
        } else if (!isSurrogate(unit)) {
            *out++ = encodeCharacter(unit);
        } else {
            // A pair is one character beyond the code page; a lone surrogate is none at all.
            const bool pair = unit < 0xDC00 && i + 1 < size && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
            i += pair ? 1 : 0;
            *out++ = cp1251Substitute;
        }
    }
    return out;
}

} // namespace ombrix
