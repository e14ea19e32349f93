// SPDX-License-Identifier: MIT
#include "core/ramp/colour_ramp.h"

#include <bit>
#include <cmath>
#include <optional>
#include <cstdlib>
#include <stdexcept>

namespace ombrix {

ColourRamp::Channel::Channel(int from, int to, std::int64_t span) : start(from), last(to)
{
    const double stored = ext::storedQuotient(to - from, span);
    step = ext::fromDouble(stored);
    if (step.significand == 0)  // equal ends: every position keeps the start value
        return;
    step53 = step.significand >> 11;
    shift = -(step.exponent + 11);
    inverseStep = 1.0 / std::fabs(stored);
    // Up to where the product of the position and the 53-bit step still fits 64 bits, and so
    // needs no rounding to the extended significand; beyond, or with a step too large or too
    // small for one 64-bit product, the wide path serves.
    exactBelow = shift < 1 || shift > 63 ? 0 : static_cast<std::int64_t>(UINT64_MAX / step53) + 1;
    last = at(span);
}

#if defined(__SIZEOF_INT128__)
std::optional<ChannelChange> ColourRamp::Channel::changeByDivision(std::int64_t position, int value,
                                                                   std::int64_t span) const
{
    __extension__ typedef unsigned __int128 Wide;
    if (span < exactLimit || shift < 2 || shift > 100)
        return std::nullopt;
    // The value's magnitude passes j + 1 where the exact product passes (2j + 1) · 2^(shift − 1).
    const auto magnitude = static_cast<unsigned>(std::abs(value - start));
    const Wide threshold = static_cast<Wide>(2 * magnitude + 1) << (shift - 1);
    const Wide first = threshold / step53 + 1;
    const auto rest = static_cast<std::uint64_t>(threshold % step53);
    // Rounding the product to 64 bits moves it by less than `margin`; the product one position
    // before the first lies `rest` below the threshold, the first's `step53 - rest` above.
    const auto high = static_cast<std::uint64_t>(threshold >> 64);
    const int length = high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(static_cast<std::uint64_t>(threshold));
    const std::uint64_t margin = length + 2 > 64 ? std::uint64_t{1} << (length + 2 - 64) : 0;
    if (rest <= margin || step53 - rest <= margin || first <= static_cast<Wide>(position)
        || first > static_cast<Wide>(span))
        return std::nullopt;
    // A step below one eighth (as every span from exactLimit on has) moves the value by one.
    return ChannelChange{static_cast<std::int64_t>(first), step.negative ? value - 1 : value + 1};
}
#endif

ChannelChange ColourRamp::Channel::nextChange(std::int64_t position, int value, std::int64_t span) const
{
    if (value == last || position >= span)
        return {span + 1, value};
#if defined(__SIZEOF_INT128__)
    if (const std::optional<ChannelChange> change = changeByDivision(position, value, span))
        return *change;
#endif
    // Near a threshold, or without 128-bit arithmetic, search from a guess.
    // The exact product crosses the next half near `guess`; settle on the exact first position.
    const double guess = (std::abs(value - start) + 0.5) * inverseStep;
    std::int64_t next = guess < static_cast<double>(span) ? static_cast<std::int64_t>(guess) + 1 : span;
    if (next <= position)
        next = position + 1;
    while (next > position + 1 && at(next - 1) != value)
        --next;
    int changed = at(next);
    while (changed == value)  // ends by `span`, whose value is `last`
        changed = at(++next);
    return {next, changed};
}

ChangeWalk::ChangeWalk(const ColourRamp& ramp, int channel, std::int64_t position)
    : ramp_(&ramp), channel_(channel), position_(position), value_(ramp.value(channel, position)), span_(ramp.span()),
      last_(ramp.channel_(channel).last), sign_(ramp.channel_(channel).step.negative ? -1 : 1),
      step53_(ramp.channel_(channel).step53)
{
#if defined(__SIZEOF_INT128__)
    __extension__ typedef unsigned __int128 Wide;
    const ColourRamp::Channel& c = ramp.channel_(channel);
    if (ramp.span() < ColourRamp::exactLimit || c.step53 == 0 || c.shift < 2 || c.shift > 100)
        return;
    const auto magnitude = static_cast<unsigned>(std::abs(value_ - c.start));
    const Wide threshold = static_cast<Wide>(2 * magnitude + 1) << (c.shift - 1);
    const Wide whole = threshold / c.step53;
    const Wide full = Wide{1} << c.shift;
    // The products stay below the threshold of magnitude 256, twice over.
    const Wide largest = Wide{513} << c.shift;
    const auto high = static_cast<std::uint64_t>(largest >> 64);
    const int length = high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(static_cast<std::uint64_t>(largest));
    if (whole >> 62 != 0 || full / c.step53 >> 62 != 0)
        return;
    whole_ = static_cast<std::uint64_t>(whole);
    rest_ = static_cast<std::uint64_t>(threshold % c.step53);
    stepWhole_ = static_cast<std::uint64_t>(full / c.step53);
    stepRest_ = static_cast<std::uint64_t>(full % c.step53);
    margin_ = length > 64 ? std::uint64_t{1} << (length - 64) : 0;
    carried_ = true;
#endif
}

ChannelChange ChangeWalk::searched()
{
    const ChannelChange change = ramp_->nextChange(channel_, position_, value_);
    carried_ = carried_ && std::abs(change.value - value_) == 1;
    return change;
}

ColourRamp::ColourRamp(TColor from, TColor to, std::int64_t span)
    : span_(span > 0 ? span : throw std::invalid_argument("A colour ramp needs a span of at least 1")),
      red_(ombrix::red(from), ombrix::red(to), span),
      green_(ombrix::green(from), ombrix::green(to), span),
      blue_(ombrix::blue(from), ombrix::blue(to), span)
{
}

} // namespace ombrix
