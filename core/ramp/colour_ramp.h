// SPDX-License-Identifier: MIT
#pragma once

#include "core/colour.h"
#include "core/ramp/extended.h"

#include <bit>
#include <cassert>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace ombrix {

/** Where a channel's value changes next along a ramp, and to what. */
struct ChannelChange {
    std::int64_t position;  // span + 1 when it never changes again
    int value;
};

/** The positions where one channel's value changes along a ramp shorter than
 *  ColourRamp::exactLimit, in order, by exact integer arithmetic. There the product
 *  i · step53 is a whole number, and the value reaches start ± j at the first position i
 *  where that product passes (2j − 1) · 2^(shift − 1), or meets it with j even (ties go
 *  to even). Each threshold is the last one plus 2^shift, so its quotient by step53 is
 *  carried on from the last one with one addition. */
class ExactChanges {
public:
    ExactChanges(int start, bool negative, std::uint64_t step53, int shift)
        : start_(start), sign_(negative ? -1 : 1), step53_(step53)
    {
        if (step53 == 0)
            return;
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        whole_ = half / step53;
        rest_ = half % step53;
        stepWhole_ = (half << 1) / step53;
        stepRest_ = (half << 1) % step53;
    }

    /** The most positions between two changes. */
    std::uint64_t longestRun() const { return step53_ == 0 ? UINT64_MAX : stepWhole_ + 1; }

    /** Calls visit(position, value) for position 0 and then for every change before `end`, in
     *  order; from each position on the channel has that value. Where a step passes more than
     *  one value, several changes share a position and the last one holds. */
    template <class Visit>
    void forEach(std::int64_t end, Visit visit) const
    {
        visit(std::int64_t{0}, start_);
        if (step53_ == 0)
            return;
        // A product meets a threshold (2j - 1) · 2^(shift - 1) only where step53 divides it,
        // which needs step53's odd part to divide 2j - 1, at most 511.
        if ((step53_ >> std::countr_zero(step53_)) > 511)
            walk<false>(end, visit);
        else
            walk<true>(end, visit);
    }

private:
    template <bool Ties, class Visit>
    void walk(std::int64_t end, Visit& visit) const
    {
        int value = start_;
        std::uint64_t whole = whole_;
        std::uint64_t rest = rest_;
        std::uint64_t even = 0;  // whether the next value's magnitude is even
        for (;;) {
            // Without branches: the changes come at irregular intervals.
            const std::uint64_t tieRoundsUp = Ties ? static_cast<std::uint64_t>(rest == 0) & even : 0;
            const auto position = static_cast<std::int64_t>(whole + 1 - tieRoundsUp);
            if (position >= end)
                return;
            value += sign_;
            visit(position, value);
            even ^= 1;
            rest += stepRest_;
            const bool carry = rest >= step53_;
            rest = carry ? rest - step53_ : rest;
            whole += stepWhole_ + (carry ? 1 : 0);
        }
    }

    int start_;
    int sign_;
    std::uint64_t step53_;
    std::uint64_t whole_ = 0;  // 2^(shift − 1) = whole · step53 + rest: the threshold of magnitude 1
    std::uint64_t rest_ = 0;
    std::uint64_t stepWhole_ = 0;  // 2^shift = stepWhole · step53 + stepRest
    std::uint64_t stepRest_ = 0;
};

class ColourRamp;

/** The changes of one channel along a ramp of ColourRamp::exactLimit positions or more, one
 *  after another: each threshold's quotient by the step carried on from the last with one
 *  addition, taken where the product's rounding to 64 bits cannot move it across, and found
 *  by ColourRamp::nextChange() where it might (or without 128-bit arithmetic). */
class ChangeWalk {
public:
    /** The walk from `position` on. */
    ChangeWalk(const ColourRamp& ramp, int channel, std::int64_t position);

    /** The channel's first change after the last one given (after `position` at first). */
    ChannelChange next()
    {
        if (value_ == last_ || position_ >= span_)
            return {span_ + 1, value_};
        const auto first = static_cast<std::int64_t>(whole_ + 1);
        // A step below one eighth (as every span from exactLimit on has) moves the value by one.
        ChannelChange change{first, value_ + sign_};
        if (!carried_ || rest_ <= margin_ || step53_ - rest_ <= margin_ || first <= position_ || first > span_)
            [[unlikely]] change = searched();
        rest_ += stepRest_;
        const bool carry = rest_ >= step53_;
        rest_ = carry ? rest_ - step53_ : rest_;
        whole_ += stepWhole_ + (carry ? 1 : 0);
        position_ = change.position;
        value_ = change.value;
        return change;
    }

private:
    // The next change by ColourRamp::nextChange(), where the carried quotient might be wrong.
    ChannelChange searched();

    const ColourRamp* ramp_;
    int channel_;
    std::int64_t position_;
    int value_;
    // The ramp's, kept at hand for next().
    std::int64_t span_;
    int last_;
    int sign_;
    std::uint64_t step53_;
    bool carried_ = false;         // whether the quotients below serve
    std::uint64_t whole_ = 0;      // the next threshold = whole · step53 + rest
    std::uint64_t rest_ = 0;
    std::uint64_t stepWhole_ = 0;  // 2^shift = stepWhole · step53 + stepRest
    std::uint64_t stepRest_ = 0;
    std::uint64_t margin_ = 0;     // more than the rounding to 64 bits moves any product
};

/** An even colour ramp over `span` steps: position 0 has exactly `from`, position `span`
 *  exactly `to`. Each channel's step is the extended quotient stored as a double; a
 *  position's value is the start plus Round(position · step) formed at extended precision.
 *  Positions run from 0 to span. */
class ColourRamp {
public:
    /** Below this position a product of the position and a 53-bit step fits 64 bits exactly. */
    static constexpr std::int64_t exactLimit = std::int64_t{1} << 11;

    /** Throws std::invalid_argument unless `span` is at least 1. */
    ColourRamp(TColor from, TColor to, std::int64_t span);

    int red(std::int64_t position) const { return red_.at(position); }
    int green(std::int64_t position) const { return green_.at(position); }
    int blue(std::int64_t position) const { return blue_.at(position); }
    TColor at(std::int64_t position) const { return rgb(red(position), green(position), blue(position)); }
    std::int64_t span() const { return span_; }

    /** Channel 0 is red, 1 green, 2 blue. */
    int value(int channel, std::int64_t position) const { return channel_(channel).at(position); }

    /** The first position after `position` (whose value is `value`) where the channel takes
     *  another value. The values are monotonic along the ramp, so every position between
     *  keeps `value`: walking from change to change visits exactly the per-position values. */
    ChannelChange nextChange(int channel, std::int64_t position, int value) const
    {
        return channel_(channel).nextChange(position, value, span_);
    }

    /** The channel's changes from position 0 on. Throws std::invalid_argument unless the
     *  span is below exactLimit. */
    ExactChanges exactChanges(int channel) const
    {
        const ExactStep s = exactStep(channel);
        return {s.start, s.negative, s.step53, s.shift};
    }

    /** Below exactLimit a channel's value at position i is start ± i · step53 / 2^shift
     *  rounded to the nearest integer, ties to even, the product exact in 64 bits; step53 is 0
     *  where the ends are equal. Throws std::invalid_argument unless the span is below
     *  exactLimit. */
    struct ExactStep {
        int start;
        bool negative;
        std::uint64_t step53;
        int shift;
    };
    ExactStep exactStep(int channel) const
    {
        if (span_ >= exactLimit)
            throw std::invalid_argument("Exact changes need a span below 2048");
        const Channel& c = channel_(channel);
        return {c.start, c.step.negative, c.step53, c.shift};
    }

private:
    friend class ChangeWalk;
    struct Channel {
        Channel(int from, int to, std::int64_t span);
        int at(std::int64_t position) const
        {
            assert(position >= 0);
            if (position < exactBelow)
                return start + roundedExactProduct(position);
            return start + roundedWideProduct(position);
        }
        ChannelChange nextChange(std::int64_t position, int value, std::int64_t span) const;
        // The next change straight from the threshold's quotient by the step, where the
        // product's rounding to 64 bits cannot move it across; none where it might.
        std::optional<ChannelChange> changeByDivision(std::int64_t position, int value, std::int64_t span) const;
        // While the product of the position and the 53-bit step fits 64 bits (always below
        // 2^11) it is exact, so no rounding to the extended significand is needed: one
        // multiplication and a shift.
        int roundedExactProduct(std::int64_t position) const;
        // Above, the product is rounded to 64 bits first, as extended precision does.
        int roundedWideProduct(std::int64_t position) const;

        int start;
        int last;                  // the value at the ramp's last position
        ext::Extended step;
        double inverseStep = 0;    // 1 / |step|, to guess where the value changes next
        std::uint64_t step53 = 0;  // the step's significand without its 11 trailing zero bits
        int shift = 1;             // the product's value is (position · step53) / 2^shift
        std::int64_t exactBelow = exactLimit;  // where roundedExactProduct stops serving
    };

    const Channel& channel_(int channel) const { return channel == 0 ? red_ : channel == 1 ? green_ : blue_; }

    std::int64_t span_;
    Channel red_, green_, blue_;
};

inline int ColourRamp::Channel::roundedExactProduct(std::int64_t position) const
{
    const std::uint64_t product = static_cast<std::uint64_t>(position) * step53;
    const std::uint64_t whole = product >> shift;
    const std::uint64_t rest = product & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    const int magnitude = static_cast<int>(whole + ((rest + (whole & 1u)) > half ? 1u : 0u));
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
    const int magnitude = static_cast<int>(roundEven(product, shift));
    return step.negative ? -magnitude : magnitude;
#else
    return static_cast<int>(ext::roundToInt(ext::product(step, position)));
#endif
}

} // namespace ombrix
