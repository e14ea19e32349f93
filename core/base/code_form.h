// SPDX-License-Identifier: MIT
#pragma once

// The window's code as its writer takes it: runs of Windows-1251 letters between two colours,
// and the shape in which their lines are written.

#include "core/colour.h"

#include <string_view>

namespace ombrix {

/** A run of letters coloured from `start` to `end`, of which the first `skip` are left out. */
struct Segment {
    std::string_view letters;
    TColor start;
    TColor end;
    unsigned skip;
};

/** The shape in which the code is written. The default is the code box's: Windows-1251 lines,
 *  each ended by CR LF. Without line ends the lines come joined, as the copy joins them; in
 *  UTF-8 every letter and the template's own text are written in that encoding. */
struct CodeForm {
    bool lineEnds = true;
    bool utf8 = false;
};

} // namespace ombrix
