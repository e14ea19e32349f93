// SPDX-License-Identifier: MIT
#pragma once

// Windows speaks UTF-16 in its arguments, file names and consoles; the program speaks UTF-8. The
// conversions keep every code unit: a lone surrogate becomes its three-byte form, which
// the program's UTF-8 check refuses by its byte number, and comes back as it went.

#include <string>
#include <string_view>

namespace ombrix::cli {

std::string utf8FromWide(std::wstring_view wide);

std::wstring wideFromUtf8(std::string_view utf8);

/** A piece of what was typed into a console, for the program: UTF-8, each CR LF that ends a
 *  line as LF, cut at a Ctrl+Z, which ends the input. */
struct TypedText {
    std::string utf8;
    bool ended = false;
};
TypedText typedText(std::wstring_view typed);

} // namespace ombrix::cli
