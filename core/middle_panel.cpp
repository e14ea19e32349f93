// SPDX-License-Identifier: MIT
#include "core/middle_panel.h"

#include "core/ramp/extended.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace ombrix {
namespace {

// Round(half / 2), ties to even.
std::int64_t roundHalves(std::int64_t half)
{
    return ext::roundToInt(ext::quotient(half, 2));
}

} // namespace

int middlePanelLeft(HorizontalPlace start, HorizontalPlace end, int middleWidth, int maximum, int position)
{
    // Both centres are whole or half pixels: work in halves, which keeps them exact. In 64 bits
    // no sum or product here can overflow, whatever the ints.
    const std::int64_t startCentre2 = 2 * std::int64_t{start.left} + start.width;
    const std::int64_t endCentre2 = 2 * std::int64_t{end.left} + end.width;
    std::int64_t offset = 0;
    if (maximum > 1) {
        // The slider keeps its position between 1 and its maximum; so does the panel.
        const std::int64_t steps = std::clamp(position, 1, maximum) - std::int64_t{1};
        const ext::Extended step = ext::quotient(endCentre2 - startCentre2, 2 * (std::int64_t{maximum} - 1));
        offset = ext::roundToInt(ext::product(step, steps));
    }
    const std::int64_t left = roundHalves(startCentre2) + offset - middleWidth / 2 - 1;
    return static_cast<int>(std::clamp<std::int64_t>(left, INT_MIN, INT_MAX));
}

} // namespace ombrix
