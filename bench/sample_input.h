// SPDX-License-Identifier: MIT
#pragma once

// The benchmarks' one set of window settings, so that the core's and the command line's
// figures are of the same ramp.

#include "core/colour.h"
#include "core/generator.h"

#include <string>

namespace ombrix::bench {

/** Channels that change often (red, green), rarely (blue) and every way in three-colour mode;
 *  the middle letter where the slider starts. */
inline GeneratorInput sampleInput(const std::string& text, bool threeColour)
{
    GeneratorInput input;
    input.text = text;
    input.start = rgb(0xFF, 0x03, 0x80);
    input.middle = rgb(0x0A, 0xAB, 0xFF);
    input.end = rgb(0x00, 0xFA, 0x81);
    input.threeColour = threeColour;
    input.maximum = static_cast<int>(text.size());
    input.position = (input.maximum - 1) / 2 + 1;
    return input;
}

} // namespace ombrix::bench
