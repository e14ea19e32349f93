// SPDX-License-Identifier: MIT
#include "core/middle_panel.h"

#include <gtest/gtest.h>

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

} // namespace
