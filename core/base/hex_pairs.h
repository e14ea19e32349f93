// SPDX-License-Identifier: MIT
#pragma once

// Two upper-case hexadecimal digits of every byte, for writers that copy them whole.

#include "core/hex.h"

#include <array>
#include <cstddef>

namespace ombrix::writer {

// Two upper-case hexadecimal digits for every byte, and the same eight times over.
struct HexPairs {
    std::array<std::array<char, 2>, 256> pair{};
    std::array<std::array<char, 16>, 256> eight{};
    constexpr HexPairs()
    {
        constexpr std::string_view digits = hexDigits;
        for (std::size_t v = 0; v < pair.size(); ++v) {
            pair[v] = {digits[v >> 4], digits[v & 0xFu]};
            for (std::size_t i = 0; i < eight[v].size(); ++i)
                eight[v][i] = pair[v][i % 2];
        }
    }
};
inline constexpr HexPairs hexPairs;

// The ramp gives every channel a value between its two ends, which are bytes; the mask keeps
// the tables' indices in range by construction.
inline std::size_t byteOf(int value) { return static_cast<std::size_t>(value) & 0xFFu; }
inline const char* hexOf(int value) { return hexPairs.pair[byteOf(value)].data(); }
inline const char* eightHexOf(int value) { return hexPairs.eight[byteOf(value)].data(); }

} // namespace ombrix::writer
