// SPDX-License-Identifier: MIT
#pragma once

// Windows-1251, the code page of the program's text, to and from Unicode and UTF-8,
// without Qt: for programs that must start without the GUI libraries.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace ombrix {

/** The Unicode character of a Windows-1251 byte. 0x98, which the code page leaves
 *  unassigned, stands for the control character U+0098, as Qt's converter reads it. */
char32_t cp1251ToUnicode(unsigned char byte);

/** The Windows-1251 byte of a Unicode character, or -1 when the code page lacks it. */
int unicodeToCp1251(char32_t c);

/** Writes Windows-1251 text as UTF-8 to `out`, which has room for three bytes per byte of
 *  `cp1251`; returns the number of bytes written. */
std::size_t cp1251ToUtf8(std::string_view cp1251, char* out);

/** Each byte's UTF-8 form: up to three bytes, then their count, for writers that copy four
 *  bytes at a time. */
const std::array<std::array<char, 4>, 256>& cp1251Utf8Table();

/** Appends Windows-1251 text as UTF-8 to `out`. */
void appendCp1251AsUtf8(std::string& out, std::string_view cp1251);

/** Windows-1251 text as UTF-8. */
std::string cp1251ToUtf8(std::string_view cp1251);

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
