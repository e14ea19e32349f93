// SPDX-License-Identifier: MIT
#pragma once

#include "core/colour.h"
#include "core/extended.h"

#include <bit>
#include <cstdint>

namespace ombrix {

/** An even colour ramp over `span` steps: position 0 has exactly `from`, position `span`
 *  exactly `to`. Each channel's step is the extended quotient stored as a double; a
 *  position's value is the start plus Round(position · step) formed at extended precision. */
class ColourRamp {
public:
    /** `span` is at least 1. */
    ColourRamp(TColor from, TColor to, std::int64_t span);

    int red(std::int64_t position) const { return red_.at(position); }
    int green(std::int64_t position) const { return green_.at(position); }
    int blue(std::int64_t position) const { return blue_.at(position); }
    TColor at(std::int64_t position) const { return rgb(red(position), green(position), blue(position)); }

private:
    struct Channel {
        Channel(int from, int to, std::int64_t span);
        int at(std::int64_t position) const
        {
            if (position < exactBelow)
                return start + roundedExactProduct(position);
            return start + roundedWideProduct(position);
        }
        // Below 2^11 the product of the position and the 53-bit step fits 64 bits exactly,
        // so no rounding to the extended significand is needed: one multiplication and a shift.
        int roundedExactProduct(std::int64_t position) const;
        // Above, the product is rounded to 64 bits first, as extended precision does.
        int roundedWideProduct(std::int64_t position) const;

        int start;
        ext::Extended step;
        std::uint64_t step53;  // the step's significand without its 11 trailing zero bits
        int shift;             // the product's value is (position · step53) / 2^shift
        std::int64_t exactBelow = std::int64_t{1} << 11;
    };
    Channel red_, green_, blue_;
};

inline int ColourRamp::Channel::roundedExactProduct(std::int64_t position) const
{
    const std::uint64_t product = static_cast<std::uint64_t>(position) * step53;
    std::uint64_t whole = 0;
    if (shift < 64) {
        whole = product >> shift;
        const std::uint64_t rest = product & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        if (rest > half || (rest == half && (whole & 1u) != 0))
            ++whole;
    } else if (shift == 64) {
        whole = product > (std::uint64_t{1} << 63) ? 1 : 0;
    }
    const int magnitude = static_cast<int>(whole);
    return step.negative ? -magnitude : magnitude;
}

inline int ColourRamp::Channel::roundedWideProduct(std::int64_t position) const
{
#if defined(__SIZEOF_INT128__)
    __extension__ typedef unsigned __int128 Wide;
    const auto roundEven = [](Wide value, int bits) {
        const Wide whole = value >> bits;
        const Wide rest = value & ((Wide{1} << bits) - 1);
        const Wide half = Wide{1} << (bits - 1);
        return (rest > half || (rest == half && (whole & 1u) != 0)) ? whole + 1 : whole;
    };
    Wide product = static_cast<Wide>(position) * step53;
    const auto high = static_cast<std::uint64_t>(product >> 64);
    const int length = high != 0 ? 128 - std::countl_zero(high) : 64;
    if (length > 64)
        product = roundEven(product, length - 64) << (length - 64);
    const int magnitude = shift < 120 ? static_cast<int>(roundEven(product, shift)) : 0;
    return step.negative ? -magnitude : magnitude;
#else
    return static_cast<int>(ext::roundToInt(ext::product(step, position)));
#endif
}

} // namespace ombrix
