// SPDX-License-Identifier: MIT
// The middle-colour panel's left edge against its rule in x87 extended arithmetic:
// Round(cb) + Round((ce − cb) / (Max − 1) · (P − 1)) − midWidth div 2 − 1, with the centres
// cb and ce of the start and end panels, quotient and product each at 64 bits, ties to even;
// for any ints at all, a position outside 1 ... Max taken as the nearer end.

#include "core/middle_panel.h"
#include "fuzz/fuzz_check.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64, "the model needs x87 extended precision");

namespace {

using namespace ombrix;
using namespace ombrix::fuzz;

// A position outside 1 ... Max counts as the nearer end; a result beyond an int is cut to it.
int model(HorizontalPlace start, HorizontalPlace end, int middleWidth, int max, int p)
{
    p = std::clamp(p, 1, max);
    const long double cb = start.left + static_cast<long double>(start.width) / 2;
    const long double ce = end.left + static_cast<long double>(end.width) / 2;
    const long double step = (ce - cb) / static_cast<long double>(max - 1);
    const long long left = std::llrintl(cb) + std::llrintl(step * static_cast<long double>(p - 1)) - middleWidth / 2 - 1;
    return static_cast<int>(std::clamp<long long>(left, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

HorizontalPlace place(FuzzedDataProvider& provider)
{
    const int left = provider.ConsumeIntegral<int>();
    return {left, provider.ConsumeIntegral<int>()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::fesetround(FE_TONEAREST);
    FuzzedDataProvider provider(data, size);
    const HorizontalPlace start = place(provider);
    const HorizontalPlace end = place(provider);
    const int middleWidth = provider.ConsumeIntegral<int>();
    const int max = provider.ConsumeIntegral<int>();
    const int p = provider.ConsumeIntegral<int>();
    const int left = middlePanelLeft(start, end, middleWidth, max, p);
    if (max >= 2) // below, the rule divides by 0 or less: nothing to compare, but no failure either
        check(left == model(start, end, middleWidth, max, p), "middle panel's left edge");
    return 0;
}
