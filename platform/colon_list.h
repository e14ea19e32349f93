// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>
#include <vector>

namespace ombrix::platform {

/** The items of a colon-separated list (PATH, XDG_DATA_DIRS, XDG_CURRENT_DESKTOP), empty ones
 *  included, as views into `list`: "a::b:" gives "a", "", "b" and "". */
inline std::vector<std::string_view> colonSeparated(std::string_view list)
{
    std::vector<std::string_view> items;
    for (std::size_t start = 0;;) {
        const std::size_t end = list.find(':', start);
        items.push_back(list.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return items;
        start = end + 1;
    }
}

} // namespace ombrix::platform
