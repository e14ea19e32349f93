// SPDX-License-Identifier: MIT
#pragma once

// Typed text into the letters the generator takes: Windows-1251, without control characters.

#include "cli/failure.h"

#include <string>
#include <string_view>
#include <variant>

namespace ombrix::cli {

/** The UTF-8 text as Windows-1251 letters; a failure names the first letter (or byte) that
 *  is not UTF-8, not in the code page or a control character. `option` names the option
 *  whose value the text is, empty for the text to colour. */
std::variant<std::string, Failure> toLetters(std::string_view utf8, std::string_view option = {});

/** The text without one UTF-8 byte-order mark at its start, as editors on Windows write
 *  it: it is no letter. */
std::string_view withoutByteOrderMark(std::string_view text);

/** The text without one line feed (or CR LF) at its end: the end of the last line of
 *  standard input is no letter. */
std::string_view withoutFinalLineEnd(std::string_view text);

} // namespace ombrix::cli
