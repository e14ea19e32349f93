// SPDX-License-Identifier: MIT
// The middle-colour panel's left edge against its rule in x87 extended arithmetic:
// Round(cb) + Round((ce − cb) / (Max − 1) · (P − 1)) − midWidth div 2 − 1, with the centres
// cb and ce of the start and end panels, quotient and product each at 64 bits, ties to even.

#include "core/middle_panel.h"
#include "fuzz/fuzz_check.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cfenv>
#include <cmath>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64, "the model needs x87 extended precision");

namespace {

using namespace ombrix;
using namespace ombrix::fuzz;

long long model(HorizontalPlace start, HorizontalPlace end, int middleWidth, int max, int p)
{
    const long double cb = start.left + static_cast<long double>(start.width) / 2;
    const long double ce = end.left + static_cast<long double>(end.width) / 2;
    const long double step = (ce - cb) / static_cast<long double>(max - 1);
    return std::llrintl(cb) + std::llrintl(step * static_cast<long double>(p - 1)) - middleWidth / 2 - 1;
}

HorizontalPlace place(FuzzedDataProvider& provider)
{
    // Places on a window: Qt keeps widget coordinates and sizes within 16 bits.
    const int left = provider.ConsumeIntegralInRange<int>(-32768, 32767);
    return {left, provider.ConsumeIntegralInRange<int>(0, 32767)};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::fesetround(FE_TONEAREST);
    FuzzedDataProvider provider(data, size);
    const HorizontalPlace start = place(provider);
    const HorizontalPlace end = place(provider);
    const int middleWidth = provider.ConsumeIntegralInRange<int>(0, 32767);
    // The slider runs from 1 to the text's length; the panel is placed even while hidden, so
    // on a slider of one place too (where the rule, dividing by 0, gives nothing to compare).
    const int max = provider.ConsumeIntegralInRange<int>(1, std::numeric_limits<int>::max());
    const int p = provider.ConsumeIntegralInRange<int>(1, max);
    const int left = middlePanelLeft(start, end, middleWidth, max, p);
    if (max > 1)
        check(left == model(start, end, middleWidth, max, p), "middle panel's left edge");
    return 0;
}
