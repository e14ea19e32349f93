// SPDX-License-Identifier: MIT
#include "core/middle_panel.h"

#include "core/extended.h"

namespace ombrix {
namespace {

// Round(half / 2), ties to even.
int roundHalves(int half)
{
    const ext::Extended value = ext::quotient(half, 2);
    return static_cast<int>(ext::roundToInt(value));
}

} // namespace

int middlePanelLeft(HorizontalPlace start, HorizontalPlace end, int middleWidth, int maximum, int position)
{
    // Both centres are whole or half pixels: work in halves, which keeps them exact.
    const int startCentre2 = 2 * start.left + start.width;
    const int endCentre2 = 2 * end.left + end.width;
    int offset = 0;
    if (maximum > 1) {
        const ext::Extended step = ext::quotient(endCentre2 - startCentre2, 2 * (maximum - 1));
        offset = static_cast<int>(ext::roundToInt(ext::product(step, position - 1)));
    }
    return roundHalves(startCentre2) + offset - middleWidth / 2 - 1;
}

} // namespace ombrix
