// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ombrix {

/** The lines of a code box's text, each without its line end (CR LF or LF). The empty
 *  remainder after the final line end is not a line. */
std::vector<std::string_view> codeLines(std::string_view text);

/** The lines of the text joined with nothing between them. */
std::string joinLines(std::string_view text);

/** Appends the lines of the text to `out`, joined with nothing between them, in one pass. */
void appendJoinedLines(std::string& out, std::string_view text);

} // namespace ombrix
