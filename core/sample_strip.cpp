// SPDX-License-Identifier: MIT
#include "core/sample_strip.h"

#include "core/ramp/extended.h"
#include "core/ramp/colour_ramp.h"

#include <algorithm>
#include <cstdint>

namespace ombrix {

int middleColumn(int position, int maximum, int width)
{
    if (maximum <= 1 || width <= 1)
        return 0;
    // The slider keeps its position between 1 and its maximum, so the share runs from 0 to 1
    // and the column from 0 to W − 1; 64 bits hold every difference of two ints.
    const std::int64_t steps = std::clamp(position, 1, maximum) - std::int64_t{1};
    const ext::Extended share = ext::quotient(steps, std::int64_t{maximum} - 1);
    return static_cast<int>(ext::roundToInt(ext::product(share, std::int64_t{width} - 1)));
}

std::vector<SampleRun> sampleRuns(const SampleInput& in)
{
    if (in.width < 1)
        return {};
    const int last = in.width - 1;
    if (!in.threeColour)
        return {{in.start, in.end, 0, last}};
    const int m = middleColumn(in.position, in.maximum, in.width);
    if (m <= 0)
        return {{in.middle, in.end, 0, last}};
    if (m >= last)
        return {{in.start, in.middle, 0, last}};
    return {{in.start, in.middle, 0, m}, {in.middle, in.end, m, last}};
}

std::vector<TColor> runColours(TColor c1, TColor c2, int x1, int x2)
{
    if (x2 < x1)
        return {};
    const std::int64_t span = std::int64_t{x2} - x1;  // up to 2^32 − 1, beyond an int
    if (span == 0)
        return {c1};
    const ColourRamp ramp(c1, c2, span);
    std::vector<TColor> colours;
    colours.reserve(static_cast<std::size_t>(span) + 1);
    for (std::int64_t i = 0; i <= span; ++i)
        colours.push_back(ramp.at(i));
    return colours;
}

} // namespace ombrix
