// SPDX-License-Identifier: MIT
#include "cli/utf16.h"

#include "core/letters/utf8.h"

namespace ombrix::cli {
namespace {

// Converts between UTF-16 and UTF-8 one code point at a time, and readies console input by cutting
// it at Ctrl+Z before the conversion and shortening its line ends after. A surrogate without its
// partner is handled as a code point of its own in both directions.
bool isHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

void appendUtf16(std::wstring& out, char32_t c)
{
    if (c < 0x10000) {
        out += static_cast<wchar_t>(c);
        return;
    }
    // U+1F600 leaves 0xF600: its upper ten bits, 0x3D, give 0xD83D, and its lower ten, 0x200, give
    // 0xDE00.
    c -= 0x10000;
    out += static_cast<wchar_t>(0xD800 + (c >> 10));
    out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
}

// The length of the sequence that `lead` begins, 0 for a byte that begins none.
std::size_t sequenceLength(unsigned char lead)
{
    // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could begin only overlong forms, and
    // from 0xF5 on the value would pass U+10FFFF.
    return lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
}

} // namespace

std::string utf8FromWide(std::wstring_view wide)
{
    std::string out;
    out.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        char32_t c = static_cast<char16_t>(wide[i]);
        if (isHighSurrogate(c) && i + 1 < wide.size() && isLowSurrogate(static_cast<char16_t>(wide[i + 1])))
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char16_t>(wide[++i]) - 0xDC00);
        out += letters::encodeUtf8(c).view();
    }
    return out;
}

std::wstring wideFromUtf8(std::string_view utf8)
{
    std::wstring out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = sequenceLength(lead);
        bool whole = length != 0 && i + length <= utf8.size();
        // The mask keeps the lead's payload bits: for length 3 it is 0x0F, so 0xE2 gives 2.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            whole = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // A byte that begins no whole sequence (no argument gives one) stands for its Latin-1 letter.
        if (!whole) {
            out += static_cast<wchar_t>(lead);
            // Only the lead is used up, so the bytes after it are tried as leads themselves.
            ++i;
            continue;
        }
        appendUtf16(out, c);
        i += length;
    }
    return out;
}

TypedText typedText(std::wstring_view typed)
{
    TypedText piece;
    // Ctrl+Z ends the input, as it does for the console's own programs.
    if (const std::size_t end = typed.find(L'\x1A'); end != std::wstring_view::npos) {
        piece.ended = true;
        typed = typed.substr(0, end);
    }
    piece.utf8 = utf8FromWide(typed);
    for (std::size_t cr = piece.utf8.find("\r\n"); cr != std::string::npos; cr = piece.utf8.find("\r\n", cr))
        piece.utf8.erase(cr, 1);
    return piece;
}

} // namespace ombrix::cli
