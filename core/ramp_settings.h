// SPDX-License-Identifier: MIT
#pragma once

#include "core/colour.h"

namespace ombrix {

/** What both the generator and the sample strip read from the main window's colour controls. */
struct RampSettings {
    TColor start = clWhite;
    TColor middle = clGray;
    TColor end = clBlack;
    bool threeColour = false;
    int position = 2;  // the slider's position, 1-based
    int maximum = 3;   // the slider's maximum, at least 3 in three-colour mode
};

} // namespace ombrix
