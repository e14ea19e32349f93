// SPDX-License-Identifier: MIT
#pragma once

#include "core/colour.h"
#include "core/extended.h"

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
            return start + static_cast<int>(ext::roundToInt(ext::product(step, position)));
        }
        int start;
        ext::Extended step;
    };
    Channel red_, green_, blue_;
};

} // namespace ombrix
