// SPDX-License-Identifier: MIT
#pragma once

#include "core/ramp/colour_ramp.h"

#include <cstdint>

namespace ombrix::ramp {

/** Writes the digits of every position of a ramp shorter than ColourRamp::exactLimit, as
 *  RampDigits::digits() gives them (the colour's six digits, then bytes 6 and 7 of `after`),
 *  into lines[0] to lines[span], each worked out from its own exact product, four positions
 *  at a time: no walk from change to change, whose every step waits for the last. The lines
 *  after the last up to a multiple of four are written over too. Returns false, writing
 *  nothing, where the processor has no AVX2, or where a product may lie exactly halfway
 *  between two values (a step of a small odd number over a power of two), which the walk
 *  from change to change decides. */
bool straightDigits(const ColourRamp& ramp, std::uint64_t after, std::uint64_t* lines);

} // namespace ombrix::ramp
