// SPDX-License-Identifier: MIT
#pragma once

#include "core/ramp/colour_ramp.h"
#include "core/writer/hex_pairs.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace ombrix::ramp {

// Each channel's two digits at every position of a ramp shorter than ColourRamp::exactLimit,
// filled run by run: eight positions at a time from each change on, the next run writing over
// what went past the end of the last.
class ShortRampDigits {
public:
    explicit ShortRampDigits(const ColourRamp& ramp)
    {
        for (int c = 0; c < 3; ++c)
            fill(ramp, c);
    }

    /** Writes the colour's six digits at position `i` to `hex`. */
    void write(char* hex, std::int64_t i) const
    {
        const auto at = static_cast<std::size_t>(i);
        std::memcpy(hex, &pairs_[0][at], 2);
        std::memcpy(hex + 2, &pairs_[1][at], 2);
        std::memcpy(hex + 4, &pairs_[2][at], 2);
    }

private:
    void fill(const ColourRamp& ramp, int channel)
    {
        std::uint16_t* const pairs = pairs_[static_cast<std::size_t>(channel)].data();
        const ExactChanges changes = ramp.exactChanges(channel);
        const std::int64_t end = ramp.span() + 1;
        if (changes.longestRun() <= 8) {  // one store per change
            changes.forEach(end, [pairs](std::int64_t at, int value) { std::memcpy(pairs + at, writer::eightHexOf(value), 16); });
            return;
        }
        std::int64_t from = 0;
        const char* eight = nullptr;
        const auto run = [&](std::int64_t to) {
            for (std::int64_t i = from; i < to; i += 8)
                std::memcpy(pairs + i, eight, 16);
        };
        changes.forEach(end, [&](std::int64_t at, int value) {
            run(at);
            from = at;
            eight = writer::eightHexOf(value);
        });
        run(end);
    }

    std::array<std::array<std::uint16_t, ColourRamp::exactLimit + 8>, 3> pairs_;
};

} // namespace ombrix::ramp
