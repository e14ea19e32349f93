// SPDX-License-Identifier: MIT
#include "core/writer/letter_writer.h"

#include "core/cp1251.h"
#include "core/entities.h"
#include "core/hex.h"
#include "core/letters/utf8.h"

#include <cstring>

namespace ombrix::writer {
namespace {

char* copy(char* at, std::string_view text)
{
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

// Each byte's decimal digits.
struct Decimals {
    std::array<std::array<char, 3>, 256> digits{};
    std::array<std::uint8_t, 256> length{};
    constexpr Decimals()
    {
        for (int v = 0; v < 256; ++v) {
            const auto i = static_cast<std::size_t>(v);
            length[i] = static_cast<std::uint8_t>(v >= 100 ? 3 : v >= 10 ? 2 : 1);
            int rest = v;
            for (int d = length[i] - 1; d >= 0; --d, rest /= 10)
                digits[i][static_cast<std::size_t>(d)] = static_cast<char>('0' + rest % 10);
        }
    }
};
constexpr Decimals decimals;

char* decimal(char* at, int value)
{
    const auto v = static_cast<std::size_t>(value) & 0xFFu;
    std::memcpy(at, decimals.digits[v].data(), 3);
    return at + decimals.length[v];
}

// The window's entity of each code point below U+0100 that has one.
struct UnicodeEntities {
    std::array<std::string_view, 256> text{};
    UnicodeEntities()
    {
        for (const CharEntity& e : charEntities)
            text[cp1251ToUnicode(e.code)] = e.text;
    }
};

const UnicodeEntities& unicodeEntities()
{
    static const UnicodeEntities table;
    return table;
}

char* windowEntities(char* at, const char* p, const char* end, bool windows1251)
{
    const UnicodeEntities& entities = unicodeEntities();
    while (p != end) {
        const letters::Decoded d = letters::decodeUtf8(p);
        if (windows1251) {
            const int byte = unicodeToCp1251(d.code);
            at = copy(at, CharToHTML(static_cast<char>(byte)));
        } else if (d.code < 0x100 && !entities.text[d.code].empty()) {
            at = copy(at, entities.text[d.code]);
        } else {
            std::memcpy(at, p, d.length);
            at += d.length;
        }
        p += d.length;
    }
    return at;
}

// Backslash escapes: `special` bytes get a backslash before them; in JSON a line break's
// characters are written as \n and \r.
char* backslashed(char* at, const char* p, const char* end, std::string_view special, bool json)
{
    for (; p != end; ++p) {
        const char c = *p;
        if (json && (c == '\n' || c == '\r')) {
            *at++ = '\\';
            *at++ = c == '\n' ? 'n' : 'r';
            continue;
        }
        if (special.find(c) != std::string_view::npos)
            *at++ = '\\';
        *at++ = c;
    }
    return at;
}

char* htmlEscaped(char* at, const char* p, const char* end)
{
    for (; p != end; ++p) {
        switch (*p) {
        case '&': at = copy(at, "&amp;"); break;
        case '<': at = copy(at, "&lt;"); break;
        case '>': at = copy(at, "&gt;"); break;
        case '"': at = copy(at, "&quot;"); break;
        default: *at++ = *p; break;
        }
    }
    return at;
}

} // namespace

LetterWriter::LetterWriter(const Shape& shape)
    : shape_(shape),
      fixed_(shape.prefix.size() + 6 * (shape.digitMarker.size() + 2) + shape.middle.size() + shape.suffix.size()
             + (shape.general ? shape.general->longest(0) : 0))
{
}

char* LetterWriter::digits(char* at, TColor colour) const
{
    const int channels[3] = {red(colour), green(colour), blue(colour)};
    switch (shape_.digits) {
    case Digits::hex:
        for (const int v : channels) {
            *at++ = hexDigits[static_cast<std::size_t>(v >> 4)];
            *at++ = hexDigits[static_cast<std::size_t>(v & 0xF)];
        }
        return at;
    case Digits::hexPairs:
        for (const int v : channels) {
            at = copy(at, shape_.digitMarker);
            *at++ = hexDigits[static_cast<std::size_t>(v >> 4)];
            at = copy(at, shape_.digitMarker);
            *at++ = hexDigits[static_cast<std::size_t>(v & 0xF)];
        }
        return at;
    case Digits::decimal:
        break;
    }
    at = decimal(at, channels[0]);
    *at++ = ';';
    at = decimal(at, channels[1]);
    *at++ = ';';
    return decimal(at, channels[2]);
}

char* LetterWriter::escaped(char* at, const char* begin, const char* end) const
{
    switch (shape_.escape) {
    case Escape::none:
        std::memcpy(at, begin, static_cast<std::size_t>(end - begin));
        return at + (end - begin);
    case Escape::windowEntities:
        return windowEntities(at, begin, end, shape_.windows1251);
    case Escape::html:
        return htmlEscaped(at, begin, end);
    case Escape::miniMessage:
        return backslashed(at, begin, end, "<\\", false);
    case Escape::json:
        break;
    }
    return backslashed(at, begin, end, "\"\\", true);
}

void LetterWriter::letter(Output& out, TColor colour, const char* begin, const char* end) const
{
    const auto bytes = static_cast<std::size_t>(end - begin);
    char* at = out.room(mostFor(bytes));
    if (shape_.general) {  // a custom template, whose letters are written unescaped
        const std::string_view text(begin, bytes);
        out.done(shape_.general->write(at, red(colour), green(colour), blue(colour), text));
        return;
    }
    at = copy(at, shape_.prefix);
    at = digits(at, colour);
    at = copy(at, shape_.middle);
    at = escaped(at, begin, end);
    out.done(copy(at, shape_.suffix));
}

void LetterWriter::lineBreak(Output& out, const char* begin, const char* end) const
{
    const auto bytes = static_cast<std::size_t>(end - begin);
    char* at = out.room(shape_.breakOpen.size() + 2 * bytes + shape_.breakClose.size());
    at = copy(at, shape_.breakOpen);
    at = shape_.escape == Escape::json ? backslashed(at, begin, end, "", true)
                                       : (std::memcpy(at, begin, bytes), at + bytes);
    out.done(copy(at, shape_.breakClose));
}

} // namespace ombrix::writer
