// SPDX-License-Identifier: MIT
#pragma once

#include "core/colour.h"

#include <optional>
#include <string>
#include <string_view>

namespace ombrix {

/** The sixteen digits in which every colour is written: upper case, as the markup and the
 *  page write them. */
inline constexpr std::string_view hexDigits = "0123456789ABCDEF";

/** The value of one hexadecimal digit of either case, or nothing for any other character. */
constexpr std::optional<int> hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return std::nullopt;
}

/** Appends the two upper-case digits of a byte. */
inline void appendHexByte(std::string& out, int value)
{
    out.push_back(hexDigits[static_cast<std::size_t>(value >> 4) & 0xFu]);
    out.push_back(hexDigits[static_cast<std::size_t>(value) & 0xFu]);
}

/** Appends the colour as RRGGBB. */
inline void appendHexColour(std::string& out, TColor colour)
{
    appendHexByte(out, red(colour));
    appendHexByte(out, green(colour));
    appendHexByte(out, blue(colour));
}

} // namespace ombrix
