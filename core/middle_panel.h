// SPDX-License-Identifier: MIT
#pragma once

namespace ombrix {

/** A control's horizontal place on its parent. */
struct HorizontalPlace {
    int left;
    int width;
};

/** The left edge of the middle-colour panel: along the way from the centre of the start
 *  panel to the centre of the end panel, at the slider's position, computed at extended
 *  precision as Round(cb) + Round((ce − cb) / (Max − 1) · (P − 1)) − midWidth div 2 − 1.
 *  A position outside 1 ... Max counts as the nearer end; a result beyond an int is cut to it. */
int middlePanelLeft(HorizontalPlace start, HorizontalPlace end, int middleWidth, int maximum, int position);

} // namespace ombrix
