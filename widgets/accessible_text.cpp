// SPDX-License-Identifier: MIT
#include "widgets/accessible_text.h"

#include "platform/codepage.h"

namespace ombrix::widgets {

// Cuts a range of bytes out of a Windows-1251 text and converts it to Unicode.
QString accessibleSlice(std::string_view cp1251, int start, int end)
{
    const auto clamped = [&cp1251](int value) { return std::min(static_cast<std::size_t>(std::max(0, value)), cp1251.size()); };
    const std::size_t from = clamped(start);
    const std::size_t to = end < 0 ? cp1251.size() : clamped(end);
    // `from` is at most the size, so substr() cannot throw; start 4 and end 2 take 2 - min(2, 4) =
    // 0 bytes.
    return platform::fromCp1251(cp1251.substr(from, to - std::min(to, from)));
}

} // namespace ombrix::widgets
