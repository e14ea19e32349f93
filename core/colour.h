// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace ombrix {

/** A colour laid out as 0x00BBGGRR: red in the lowest byte, then green, then blue. */
using TColor = std::uint32_t;

constexpr int red(TColor c) { return static_cast<int>(c & 0xFFu); }
constexpr int green(TColor c) { return static_cast<int>((c >> 8) & 0xFFu); }
constexpr int blue(TColor c) { return static_cast<int>((c >> 16) & 0xFFu); }

constexpr TColor rgb(int r, int g, int b)
{
    return static_cast<TColor>(r & 0xFF) | (static_cast<TColor>(g & 0xFF) << 8)
        | (static_cast<TColor>(b & 0xFF) << 16);
}

constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBlack = 0x000000;
constexpr TColor clGray = 0x808080;

} // namespace ombrix
