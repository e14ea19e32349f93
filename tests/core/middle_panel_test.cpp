// SPDX-License-Identifier: MIT
#include "core/middle_panel.h"

#include <gtest/gtest.h>

#include <climits>

using namespace ombrix;

namespace {

struct PlaceCase {
    int maximum, position, left;
};

class MiddlePanelPlace : public testing::TestWithParam<PlaceCase> {};

TEST_P(MiddlePanelPlace, StandsAlongTheWayBetweenTheEndPanels)
{
    // The main window's geometry: begColor at 6 and endColor at 199, all 23 wide.
    EXPECT_EQ(middlePanelLeft({6, 23}, {199, 23}, 23, GetParam().maximum, GetParam().position), GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(Letters, MiddlePanelPlace,
    testing::Values(PlaceCase{3, 2, 102}, PlaceCase{4, 2, 70}, PlaceCase{5, 3, 102}, PlaceCase{6, 3, 83},
                    PlaceCase{7, 4, 102}, PlaceCase{3, 1, 6}, PlaceCase{3, 3, 199}, PlaceCase{91, 46, 103}));

struct ExtremeCase {
    HorizontalPlace start, end;
    int maximum, position, left;
};

class MiddlePanelAtTheLimits : public testing::TestWithParam<ExtremeCase> {};

// No int overflows on the way: a position outside the slider's range counts as its nearer
// end, and a place beyond an int is cut to one.
TEST_P(MiddlePanelAtTheLimits, StaysDefined)
{
    const ExtremeCase& c = GetParam();
    EXPECT_EQ(middlePanelLeft(c.start, c.end, 23, c.maximum, c.position), c.left);
}

INSTANTIATE_TEST_SUITE_P(Ints, MiddlePanelAtTheLimits,
    testing::Values(ExtremeCase{{6, 23}, {199, 23}, INT_MAX, INT_MAX, 199},
                    ExtremeCase{{6, 23}, {199, 23}, INT_MAX, 1, 6},
                    ExtremeCase{{6, 23}, {199, 23}, 3, INT_MIN, 6},
                    ExtremeCase{{6, 23}, {199, 23}, 3, INT_MAX, 199},
                    ExtremeCase{{INT_MAX, INT_MAX}, {INT_MAX, INT_MAX}, 3, 2, INT_MAX},
                    ExtremeCase{{INT_MIN, 0}, {INT_MAX, 0}, INT_MAX, INT_MAX, INT_MAX - 12}));

} // namespace
