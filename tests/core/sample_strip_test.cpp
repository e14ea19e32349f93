// SPDX-License-Identifier: MIT
#include "core/sample_strip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

using namespace ombrix;

namespace {

// The strip's columns as DrawSample paints them: each run in turn, later runs over earlier ones.
std::vector<TColor> paint(const SampleInput& in)
{
    // The fill value differs from the colours expected below, so a column that no run paints shows
    // up as wrong. The width must not be negative here, as the cast would turn it into a huge
    // size.
    std::vector<TColor> columns(static_cast<std::size_t>(in.width), 0xFF000000u);
    for (const SampleRun& run : sampleRuns(in)) {
        const auto colours = runColours(run.c1, run.c2, run.x1, run.x2);
        // A run includes both of its ends and fills x2 - x1 + 1 columns, so x2 must stay below the
        // width.
        std::copy(colours.begin(), colours.end(), columns.begin() + run.x1);
    }
    return columns;
}

SampleInput threeColour(int position, int maximum)
{
    SampleInput in;
    in.threeColour = true;
    in.position = position;
    in.maximum = maximum;
    return in;
}

// White to black over 192 steps drops 255 * x / 192. At column 32 that is 42.5, rounded to the
// even 42, which leaves 213 (D5). At 96 it is 127.5, rounded to 128, which leaves 127 (7F).
TEST(SampleStrip, StartHitsTheExactHalvesAndRoundsThemToEven)
{
    const auto columns = paint(SampleInput{});
    EXPECT_EQ(columns[0], 0xFFFFFFu);
    EXPECT_EQ(columns[32], 0xD5D5D5u);
    EXPECT_EQ(columns[96], 0x7F7F7Fu);
    EXPECT_EQ(columns[160], 0x2B2B2Bu);
    EXPECT_EQ(columns[192], 0x000000u);
}

TEST(SampleStrip, ThreeLettersInTheMiddleSplitAtColumn96)
{
    const SampleInput in = threeColour(2, 3);
    // Both runs contain column 96, and the second paints over the first. Each has the middle
    // colour there, so the order does not show.
    EXPECT_EQ(sampleRuns(in), (std::vector<SampleRun>{{clWhite, clGray, 0, 96}, {clGray, clBlack, 96, 192}}));
    EXPECT_EQ(paint(in)[96], 0x808080u);
}

struct MiddleCase {
    int position, maximum, column;
};

class MiddleColumn : public testing::TestWithParam<MiddleCase> {};

TEST_P(MiddleColumn, RoundsAtExtendedPrecisionTiesToEven)
{
    EXPECT_EQ(middleColumn(GetParam().position, GetParam().maximum, 193), GetParam().column);
}

// The column is (position - 1) / (maximum - 1) * 192. Letter 2 of 129 gives 1.5 and goes to 2,
// letter 4 gives 4.5 and goes to 4, and letter 2 of 400 gives 0.48 and goes to 0.
INSTANTIATE_TEST_SUITE_P(Letters, MiddleColumn,
    testing::Values(MiddleCase{2, 3, 96}, MiddleCase{1, 3, 0}, MiddleCase{3, 3, 192}, MiddleCase{2, 129, 2},
                    MiddleCase{4, 129, 4}, MiddleCase{2, 400, 0}, MiddleCase{2, 33, 6}));

TEST(SampleStrip, AnEndColumnGivesOneRunWithoutTheUnusedColour)
{
    EXPECT_EQ(sampleRuns(threeColour(1, 3)), (std::vector<SampleRun>{{clGray, clBlack, 0, 192}}));
    EXPECT_EQ(sampleRuns(threeColour(3, 3)), (std::vector<SampleRun>{{clWhite, clGray, 0, 192}}));
    // Position 2 is not the first letter, yet it rounds to column 0. The choice of a single run
    // therefore depends on the column, not on the position.
    EXPECT_EQ(sampleRuns(threeColour(2, 400)), (std::vector<SampleRun>{{clGray, clBlack, 0, 192}}));
}

TEST(SampleStrip, ProductOfTheStoredStepIsKeptExact)
{
    SampleInput in = threeColour(2, 33);
    in.start = rgb(247, 0, 0);
    in.middle = clBlack;
    // The middle falls on column 6, so column 3 lies half way, at a drop of 123.5. An exact tie
    // would round to 124 and leave 123; 124 comes out when the product of the stored step stays
    // just under the tie.
    EXPECT_EQ(red(paint(in)[3]), 124);
}

TEST(SampleStrip, TwoColourModeIgnoresTheMiddle)
{
    SampleInput in;
    in.position = 1;
    in.middle = rgb(1, 2, 3);
    EXPECT_EQ(sampleRuns(in), (std::vector<SampleRun>{{clWhite, clBlack, 0, 192}}));
}

TEST(SampleStrip, EqualColoursGiveOneColourAndABackwardRunPaintsNothing)
{
    const auto colours = runColours(0x123456u, 0x123456u, 0, 192);
    // Columns 0 to 192 with both ends counted make 193.
    EXPECT_EQ(std::count(colours.begin(), colours.end(), 0x123456u), 193);
    EXPECT_TRUE(runColours(clWhite, clBlack, 10, 9).empty());
}

// No int overflows on the way: a position outside 1 ... Max counts as its nearer end, and a
// strip without columns has no runs.
TEST(SampleStripLimits, ExtremeIntsStayDefined)
{
    EXPECT_EQ(middleColumn(INT_MIN, 3, 193), 0);
    EXPECT_EQ(middleColumn(INT_MAX, 3, 193), 192);
    EXPECT_EQ(middleColumn(2, 3, INT_MIN), 0);
    // The largest values must come through without a sum passing INT_MAX: the last letter but one
    // stands one column before the last, INT_MAX - 1.
    EXPECT_EQ(middleColumn(INT_MAX - 1, INT_MAX, INT_MAX), INT_MAX - 2);
    SampleInput in = threeColour(2, 3);
    in.width = INT_MIN;
    EXPECT_TRUE(sampleRuns(in).empty());
    EXPECT_EQ(runColours(clWhite, clBlack, INT_MAX - 1, INT_MAX), (std::vector<TColor>{clWhite, clBlack}));
}

} // namespace
