// SPDX-License-Identifier: MIT
#include "core/code_lines.h"

#include <cstring>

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

void appendJoinedLines(std::string& out, std::string_view text)
{
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at != end) {
        const auto* lineEnd = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
        const char* next = lineEnd != nullptr ? lineEnd + 1 : end;
        const char* stop = lineEnd != nullptr ? lineEnd : end;
        if (stop != at && stop[-1] == '\r')
            --stop;
        out.append(at, static_cast<std::size_t>(stop - at));
        at = next;
    }
}

std::string joinLines(std::string_view text)
{
    std::string joined;
    joined.reserve(text.size());
    appendJoinedLines(joined, text);
    return joined;
}

} // namespace ombrix
