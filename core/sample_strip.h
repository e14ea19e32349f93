// SPDX-License-Identifier: MIT
#pragma once

#include "core/colour.h"
#include "core/ramp_settings.h"

#include <vector>

namespace ombrix {

/** What the sample strip reads from the main window: the colour controls and its own width. */
struct SampleInput : RampSettings {
    int width = 193;  // the strip's width in pixels
};

/** A run of the strip: columns x1 to x2, both included, from exactly c1 to exactly c2. */
struct SampleRun {
    TColor c1;
    TColor c2;
    int x1;
    int x2;
    bool operator==(const SampleRun&) const = default;
};

/** The column that takes the middle colour: Round((P − 1) / (Max − 1) · (W − 1)) at extended
 *  precision. A position outside 1 ... Max counts as the nearer end; with Max or W below 2 it is 0. */
int middleColumn(int position, int maximum, int width);

/** The runs that paint the strip, in painting order; none for a strip narrower than one column. */
std::vector<SampleRun> sampleRuns(const SampleInput& input);

/** The colours of the columns x1 to x2 of one run, left to right; none when x2 < x1. */
std::vector<TColor> runColours(TColor c1, TColor c2, int x1, int x2);

} // namespace ombrix
