// SPDX-License-Identifier: MIT
#pragma once

#include "core/ramp/colour_ramp.h"
#include "core/writer/hex_pairs.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace ombrix::ramp {

// Each channel's two digits at every position of a block of up to `blockSize` positions,
// filled run by run: eight positions at a time from each change on, the next run writing over
// what went past the end of the last. A ramp shorter than ColourRamp::exactLimit fits one
// block, filled from its exact changes; a longer one is filled a block at a time, walking
// from change to change.
class RampDigits {
public:
    static constexpr std::int64_t blockSize = ColourRamp::exactLimit;

    /** The digits of every position of a ramp shorter than ColourRamp::exactLimit. */
    explicit RampDigits(const ColourRamp& ramp)
    {
        for (int c = 0; c < 3; ++c)
            fillExact(ramp, c);
    }

    /** Room for the blocks of a longer ramp, from position `first` on; see fill(). */
    RampDigits(const ColourRamp& ramp, std::int64_t first)
    {
        for (std::size_t c = 0; c < 3; ++c) {
            const int channel = static_cast<int>(c);
            value_[c] = ramp.value(channel, first);
            next_[c] = ramp.nextChange(channel, first, value_[c]);
        }
    }

    /** Fills positions [from, to), at most blockSize of them, which follow the last filled
     *  (or the first position); position `from` is then at index 0 of write(). */
    void fill(const ColourRamp& ramp, std::int64_t from, std::int64_t to)
    {
        for (std::size_t c = 0; c < 3; ++c) {
            std::uint16_t* const pairs = pairs_[c].data();
            std::int64_t at = from;
            for (;;) {
                const std::int64_t change = std::min(next_[c].position, to);
                const char* const eight = writer::eightHexOf(value_[c]);
                for (std::int64_t i = at; i < change; i += 8)
                    std::memcpy(pairs + (i - from), eight, 16);
                if (change == to)
                    break;
                at = change;
                value_[c] = next_[c].value;
                next_[c] = ramp.nextChange(static_cast<int>(c), change, value_[c]);
            }
        }
    }

    /** The colour's six digits at index `i` and the two bytes `after` that follow them, as the
     *  eight bytes of one store. */
    std::uint64_t digits(std::int64_t i, std::uint64_t after) const
    {
        const auto at = static_cast<std::size_t>(i);
        // Each pair holds its two digits in memory order; so does the store.
        constexpr bool little = std::endian::native == std::endian::little;
        constexpr int first = little ? 0 : 48, second = little ? 16 : 32, third = little ? 32 : 16;
        return static_cast<std::uint64_t>(pairs_[0][at]) << first | static_cast<std::uint64_t>(pairs_[1][at]) << second
               | static_cast<std::uint64_t>(pairs_[2][at]) << third | after;
    }

    /** Writes the colour's six digits at index `i` to `hex`. */
    void write(char* hex, std::int64_t i) const
    {
        const auto at = static_cast<std::size_t>(i);
        std::memcpy(hex, &pairs_[0][at], 2);
        std::memcpy(hex + 2, &pairs_[1][at], 2);
        std::memcpy(hex + 4, &pairs_[2][at], 2);
    }

private:
    void fillExact(const ColourRamp& ramp, int channel)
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

    std::array<std::array<std::uint16_t, blockSize + 8>, 3> pairs_;
    std::array<int, 3> value_{};             // a long ramp's values at the last filled position
    std::array<ChannelChange, 3> next_{};    // and where each changes next
};

} // namespace ombrix::ramp
