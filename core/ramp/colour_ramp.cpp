// SPDX-License-Identifier: MIT
#include "core/ramp/colour_ramp.h"

#include <cmath>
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

ChannelChange ColourRamp::Channel::nextChange(std::int64_t position, int value, std::int64_t span) const
{
    if (value == last || position >= span)
        return {span + 1, value};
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

ColourRamp::ColourRamp(TColor from, TColor to, std::int64_t span)
    : span_(span > 0 ? span : throw std::invalid_argument("A colour ramp needs a span of at least 1")),
      red_(ombrix::red(from), ombrix::red(to), span),
      green_(ombrix::green(from), ombrix::green(to), span),
      blue_(ombrix::blue(from), ombrix::blue(to), span)
{
}

} // namespace ombrix
