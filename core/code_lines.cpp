// SPDX-License-Identifier: MIT
#include "core/code_lines.h"

namespace ombrix {

std::vector<std::string_view> codeLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string joinLines(std::string_view text)
{
    std::string joined;
    joined.reserve(text.size());
    for (std::string_view line : codeLines(text))
        joined.append(line);
    return joined;
}

} // namespace ombrix
