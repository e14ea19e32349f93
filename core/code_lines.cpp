// SPDX-License-Identifier: MIT
#include "core/code_lines.h"

namespace ombrix {

// The views point into the bytes of `text`, so the list is usable only while those bytes live.
std::vector<std::string_view> codeLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    forEachLine(text, [&lines](std::string_view line) { lines.push_back(line); });
    return lines;
}

void appendJoinedLines(std::string& out, std::string_view text)
{
    forEachLine(text, [&out](std::string_view line) { out.append(line); });
}

std::string joinLines(std::string_view text)
{
    std::string joined;
    // Joining only drops line ends, so the result never outgrows this.
    joined.reserve(text.size());
    appendJoinedLines(joined, text);
    return joined;
}

} // namespace ombrix
