// SPDX-License-Identifier: MIT
#pragma once

// Windows-1251, the code page of the program's text, to and from Unicode and UTF-8,
// without Qt: for programs that must start without the GUI libraries.

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace ombrix {

/** The Unicode character of a Windows-1251 byte. 0x98, which the code page leaves
 *  unassigned, stands for the control character U+0098, as Qt's converter reads it. */
char32_t cp1251ToUnicode(unsigned char byte);

/** The Windows-1251 byte of a Unicode character, or -1 when the code page lacks it. */
int unicodeToCp1251(char32_t c);

/** Writes Windows-1251 text as UTF-8 to `out`; returns the number of bytes written. `out`
 *  has room for three bytes per byte of `cp1251`, or at least for the UTF-8 and eight bytes
 *  more: `cp1251.size() + 2 * countUpperBytes(cp1251) + 8` (core/byte_scan.h). */
std::size_t cp1251ToUtf8(std::string_view cp1251, char* out);

/** Each byte's UTF-8 form: up to three bytes, then their count, for writers that copy four
 *  bytes at a time. */
const std::array<std::array<char, 4>, 256>& cp1251Utf8Table();

/** Appends Windows-1251 text as UTF-8 to `out`. */
void appendCp1251AsUtf8(std::string& out, std::string_view cp1251);

/** Windows-1251 text as UTF-8. */
std::string cp1251ToUtf8(std::string_view cp1251);

/** Writes the UTF-8 of one byte of the code page, for writers that convert byte by byte
 *  (joinLinesTo and its callers): up to four bytes at `out` are overwritten; returns the end
 *  of the character. */
class Cp1251Utf8Writer {
public:
    Cp1251Utf8Writer() : table_(&cp1251Utf8Table()) {}
    char* operator()(char* out, unsigned char byte) const
    {
        const std::array<char, 4>& utf8 = (*table_)[byte];
        std::memcpy(out, utf8.data(), 4);
        return out + utf8[3];
    }

private:
    const std::array<std::array<char, 4>, 256>* table_;
};

/** Writes Windows-1251 text as UTF-16 to `out`, one unit for each byte; returns the end. */
char16_t* cp1251ToUtf16(std::string_view cp1251, char16_t* out);

/** The byte written for a character that the code page lacks: SUB, as the system's
 *  converters write it. */
inline constexpr char cp1251Substitute = '\x1A';

/** Writes UTF-16 text in Windows-1251 to `out`, which has room for one byte for each unit:
 *  one byte for each character (a surrogate pair is one), `cp1251Substitute` for one that
 *  the code page lacks and for a lone surrogate. Returns the end. */
char* utf16ToCp1251(std::u16string_view text, char* out);

/** The result of reading UTF-8 into Windows-1251: the text, or the first place where it
 *  cannot be read. */
struct Utf8ToCp1251 {
    enum class Failure { none, invalidUtf8, notInCodePage };
    std::string text;            // the Windows-1251 bytes read before any failure
    Failure failure = Failure::none;
    std::size_t byteOffset = 0;  // of the failing sequence, 0-based
    std::size_t letter = 0;      // 1-based number of the failing character
    char32_t character = 0;      // the character the code page lacks
};

/** Reads strict UTF-8 (no overlong forms, surrogates or values above U+10FFFF) into
 *  Windows-1251, stopping at the first sequence that is not UTF-8 or the first character
 *  that the code page lacks. */
Utf8ToCp1251 utf8ToCp1251(std::string_view utf8);

} // namespace ombrix
