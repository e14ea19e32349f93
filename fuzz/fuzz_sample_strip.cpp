// SPDX-License-Identifier: MIT
// The sample strip against its rules in x87 extended arithmetic: the middle column
// Round((P − 1) / (Max − 1) · (W − 1)), quotient and product each at 64 bits; the runs that
// paint the strip; every column of a run from exactly c1 to exactly c2 with the step stored
// as a double and the product kept at 64 bits, ties to even.

#include "core/sample_strip.h"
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

// A position outside 1 ... Max counts as the nearer end; with Max or W below 2 the column is 0.
int modelColumn(int p, int max, int w)
{
    if (max < 2 || w < 2)
        return 0;
    p = std::clamp(p, 1, max);
    const long double share = static_cast<long double>(p - 1) / static_cast<long double>(max - 1);
    return static_cast<int>(std::llrintl(share * static_cast<long double>(w - 1)));
}

int channel(int from, int to, int span, int i)
{
    const volatile double step = static_cast<double>(static_cast<long double>(to - from) / static_cast<long double>(span));
    return from + static_cast<int>(std::llrintl(static_cast<long double>(i) * static_cast<long double>(step)));
}

std::vector<SampleRun> modelRuns(const SampleInput& in)
{
    const int last = in.width - 1;
    if (!in.threeColour)
        return {{in.start, in.end, 0, last}};
    const int m = modelColumn(in.position, in.maximum, in.width);
    if (m == 0)
        return {{in.middle, in.end, 0, last}};
    if (m == last)
        return {{in.start, in.middle, 0, last}};
    return {{in.start, in.middle, 0, m}, {in.middle, in.end, m, last}};
}

void checkRun(const SampleRun& run)
{
    const std::vector<TColor> colours = runColours(run.c1, run.c2, run.x1, run.x2);
    const int span = run.x2 - run.x1;
    check(colours.size() == static_cast<std::size_t>(span) + 1, "one colour for each column of the run");
    check(colours.front() == run.c1 && colours.back() == run.c2, "a run begins and ends with exactly its colours");
    for (int i = 0; i <= span; ++i) {
        const TColor c = colours[static_cast<std::size_t>(i)];
        check(red(c) == channel(red(run.c1), red(run.c2), span, i), "red of a column");
        check(green(c) == channel(green(run.c1), green(run.c2), span, i), "green of a column");
        check(blue(c) == channel(blue(run.c1), blue(run.c2), span, i), "blue of a column");
        check(c <= 0xFFFFFFu, "a column's colour is plain RGB");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::fesetround(FE_TONEAREST);
    FuzzedDataProvider provider(data, size);
    SampleInput in;
    in.threeColour = provider.ConsumeBool();
    in.start = provider.ConsumeIntegral<std::uint32_t>() & 0xFFFFFFu;
    in.middle = provider.ConsumeIntegral<std::uint32_t>() & 0xFFFFFFu;
    in.end = provider.ConsumeIntegral<std::uint32_t>() & 0xFFFFFFu;
    // As the window holds them: a slider from 1 to the text's length (at least 3 in
    // three-colour mode), a strip some pixels wide (193 in the window).
    in.maximum = provider.ConsumeIntegralInRange<int>(in.threeColour ? 3 : 1, std::numeric_limits<int>::max());
    in.position = provider.ConsumeIntegralInRange<int>(1, in.maximum);
    in.width = provider.ConsumeIntegralInRange<int>(2, 600);

    if (in.threeColour) {
        const int m = middleColumn(in.position, in.maximum, in.width);
        check(m == modelColumn(in.position, in.maximum, in.width), "middle column");
        check(m >= 0 && m <= in.width - 1, "the middle column lies on the strip");
    }
    // Any ints at all for the column alone.
    const int p = provider.ConsumeIntegral<int>(), max = provider.ConsumeIntegral<int>(), w = provider.ConsumeIntegral<int>();
    check(middleColumn(p, max, w) == modelColumn(p, max, w), "middle column for any ints");
    const std::vector<SampleRun> runs = sampleRuns(in);
    check(runs == modelRuns(in), "the runs that paint the strip");
    for (const SampleRun& run : runs)
        checkRun(run);
    check(runColours(in.start, in.end, 5, 4).empty(), "a run that ends before it begins paints nothing");
    return 0;
}
