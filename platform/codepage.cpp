// SPDX-License-Identifier: MIT
#include "platform/codepage.h"

#include "core/byte_scan.h"
#include "core/cp1251.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <bit>
#include <bitset>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ombrix::platform {
namespace {

constexpr auto codePage = "windows-1251";

// Each byte of the code page as its Unicode character, decoded once by the system's converter.
const std::array<char16_t, 256>& byteToChar()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char, 256> bytes{};
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i);
        QStringDecoder decoder(codePage);
        const QString chars = decoder.decode(QByteArrayView(bytes.data(), bytes.size()));
        std::array<char16_t, 256> result{};
        for (std::size_t i = 0; i < result.size(); ++i)
            result[i] = static_cast<qsizetype>(i) < chars.size() ? chars.at(static_cast<qsizetype>(i)).unicode() : u'\uFFFD';
        return result;
    }();
    return table;
}

// Which characters of the Basic Multilingual Plane the code page holds (byte 0x98 has none).
const std::bitset<65536>& inCodePage()
{
    static const std::bitset<65536> set = [] {
        std::bitset<65536> result;
        for (std::size_t i = 0; i < 256; ++i)
            result.set(byteToChar()[i]);
        result.reset(0xFFFD);
        return result;
    }();
    return set;
}

} // namespace

// Widens sixteen bytes at a time as if they were ASCII, then puts the upper half's characters
// in place of the bytes from 0x80 up.
char16_t* decodeCp1251(std::string_view bytes, char16_t* out)
{
    const std::array<char16_t, 256>& table = byteToChar();
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= size; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(block, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(block, zero));
        for (auto upper = static_cast<unsigned>(_mm_movemask_epi8(block)); upper != 0; upper &= upper - 1) {
            const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(upper));
            out[at] = table[in[at]];
        }
    }
#endif
    for (; i < size; ++i)
        out[i] = table[in[i]];
    return out + size;
}

QString fromCp1251(std::string_view bytes)
{
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    decodeCp1251(bytes, reinterpret_cast<char16_t*>(text.data()));
    return text;
}

const std::array<std::array<char, 4>, 256>& utf8Table() { return cp1251Utf8Table(); }

QByteArray toUtf8(std::string_view bytes)
{
    QByteArray utf8(static_cast<qsizetype>(bytes.size() + 2 * countUpperBytes(bytes) + 16), Qt::Uninitialized);
    const char* from = bytes.data();
    const char* const end = from + bytes.size();
    char* out = utf8.data();
    const Utf8Writer upper;
    for (;;) {
        const PlainRun run = copyPlainRun(from, end, out, end);
        out = run.out;
        if (run.at == end)
            break;
        out = upper(out, static_cast<unsigned char>(*run.at));
        from = run.at + 1;
    }
    utf8.truncate(out - utf8.constData());
    return utf8;
}

QByteArray toCp1251(const QString& text)
{
    QStringEncoder encoder(codePage);
    QByteArray bytes = encoder.encode(text);
    return bytes;
}

bool isTextCharacter(QChar c)
{
    if (c.category() == QChar::Other_Control)
        return false;
    return inCodePage().test(c.unicode());
}

} // namespace ombrix::platform
