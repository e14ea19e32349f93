// SPDX-License-Identifier: MIT
#include "core/ramp.h"

namespace ombrix {

ColourRamp::Channel::Channel(int from, int to, std::int64_t span)
    : start(from), step(ext::fromDouble(ext::storedQuotient(to - from, span))),
      step53(step.significand >> 11), shift(-(step.exponent + 11))
{
    if (shift <= 0)  // a step of 2^52 or more: only the general path serves it
        exactBelow = 0;
}

ColourRamp::ColourRamp(TColor from, TColor to, std::int64_t span)
    : red_(ombrix::red(from), ombrix::red(to), span),
      green_(ombrix::green(from), ombrix::green(to), span),
      blue_(ombrix::blue(from), ombrix::blue(to), span)
{
}

} // namespace ombrix
