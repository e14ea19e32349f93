// SPDX-License-Identifier: MIT
#pragma once

#include "core/base/simd.h"
#include "core/ramp/colour_ramp.h"
#include "core/ramp/straight_digits.h"
#include "core/base/hex_pairs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#if OMBRIX_SSE2_X86_64
#include <emmintrin.h>
#endif

namespace ombrix::ramp {

// Each channel's two digits at every position of a block of up to `blockSize` positions,
// filled run by run: eight positions at a time from each change on, the next run writing over
// what went past the end of the last. A ramp shorter than ColourRamp::exactLimit fits one
// block, filled position by position from the exact products where the processor has AVX2
// (straight_digits.h), else from its exact changes; a longer one is filled a block at a
// time, walking from change to change.
class RampDigits {
public:
    static constexpr std::int64_t blockSize = ColourRamp::exactLimit;

    /** The digits of every position of a ramp shorter than ColourRamp::exactLimit, each
     *  followed by the two bytes `after` (see digits()). */
    RampDigits(const ColourRamp& ramp, std::uint64_t after)
        : after_(after), walks_{ChangeWalk(ramp, 0, 0), ChangeWalk(ramp, 1, 0), ChangeWalk(ramp, 2, 0)}
    {
        if (!straightDigits(ramp, after, lines_.data()))
            fillByChanges(ramp);
    }

    /** The same filled change by change, as a processor without AVX2 has it. */
    struct ByChanges {};
    RampDigits(const ColourRamp& ramp, std::uint64_t after, ByChanges)
        : after_(after), walks_{ChangeWalk(ramp, 0, 0), ChangeWalk(ramp, 1, 0), ChangeWalk(ramp, 2, 0)}
    {
        fillByChanges(ramp);
    }

    /** Room for the blocks of a longer ramp, from position `first` on; see fill(). */
    RampDigits(const ColourRamp& ramp, std::int64_t first, std::uint64_t after)
        : after_(after), walks_{ChangeWalk(ramp, 0, first), ChangeWalk(ramp, 1, first), ChangeWalk(ramp, 2, first)}
    {
        for (std::size_t c = 0; c < 3; ++c) {
            value_[c] = ramp.value(static_cast<int>(c), first);
            next_[c] = walks_[c].next();
        }
    }

    /** Fills positions [from, to), at most blockSize of them, which follow the last filled
     *  (or the first position); position `from` is then at index 0 of write(). */
    void fill(std::int64_t from, std::int64_t to)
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
                next_[c] = walks_[c].next();
            }
        }
        combine(to - from);
    }

    /** The colour's six digits at index `i` followed by the two bytes `after`, as the eight
     *  bytes of one store. */
    std::uint64_t digits(std::int64_t i) const { return lines_[static_cast<std::size_t>(i)]; }

    /** Every index's digits, as digits() gives them. */
    const std::uint64_t* data() const { return lines_.data(); }

private:
    void fillByChanges(const ColourRamp& ramp)
    {
        for (int c = 0; c < 3; ++c)
            fillExact(ramp, c);
        combine(ramp.span() + 1);
    }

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

    // Each position's three pairs and the two bytes after them, side by side, eight positions
    // at a time where the processor has SSE2.
    void combine(std::int64_t count)
    {
        const auto n = static_cast<std::size_t>(count);
        std::size_t i = 0;
#if OMBRIX_SSE2_X86_64  // core_bench BM_GenerateHtmlTwoColours/1000: 2.8 us, 5.7 us without the vector paths
        const __m128i after = _mm_set1_epi16(static_cast<short>(after_ >> 48));
        for (; i + 8 <= n; i += 8) {
            const auto load = [i](const std::array<std::uint16_t, blockSize + 8>& pairs) {
                return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs.data() + i));
            };
            const __m128i red = load(pairs_[0]), green = load(pairs_[1]), blue = load(pairs_[2]);
            const __m128i redGreenLow = _mm_unpacklo_epi16(red, green), redGreenHigh = _mm_unpackhi_epi16(red, green);
            const __m128i blueAfterLow = _mm_unpacklo_epi16(blue, after), blueAfterHigh = _mm_unpackhi_epi16(blue, after);
            auto* out = reinterpret_cast<__m128i*>(lines_.data() + i);
            _mm_storeu_si128(out, _mm_unpacklo_epi32(redGreenLow, blueAfterLow));
            _mm_storeu_si128(out + 1, _mm_unpackhi_epi32(redGreenLow, blueAfterLow));
            _mm_storeu_si128(out + 2, _mm_unpacklo_epi32(redGreenHigh, blueAfterHigh));
            _mm_storeu_si128(out + 3, _mm_unpackhi_epi32(redGreenHigh, blueAfterHigh));
        }
#endif
        for (; i < n; ++i) {
            char line[8];
            std::memcpy(line, &pairs_[0][i], 2);
            std::memcpy(line + 2, &pairs_[1][i], 2);
            std::memcpy(line + 4, &pairs_[2][i], 2);
            std::memcpy(line + 6, reinterpret_cast<const char*>(&after_) + 6, 2);
            std::memcpy(&lines_[i], line, 8);
        }
    }

    std::array<std::array<std::uint16_t, blockSize + 8>, 3> pairs_;
    static_assert(blockSize % 4 == 0, "straightDigits() writes up to a multiple of four lines");
    std::array<std::uint64_t, blockSize> lines_;
    std::uint64_t after_;
    std::array<int, 3> value_{};             // a long ramp's values at the last filled position
    std::array<ChannelChange, 3> next_{};    // and where each changes next
    std::array<ChangeWalk, 3> walks_;
};

} // namespace ombrix::ramp
