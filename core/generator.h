// SPDX-License-Identifier: MIT
#pragma once

#include "core/colour.h"
#include "core/colour_template.h"

#include <string>
#include <string_view>
#include <vector>

namespace ombrix {

/** What the generator reads from the main window. */
struct GeneratorInput {
    std::string_view text;  // Windows-1251
    TColor start = clWhite;
    TColor middle = clGray;
    TColor end = clBlack;
    bool threeColour = false;
    int position = 2;  // the slider's position, 1-based
    int maximum = 3;   // the slider's maximum
};

/** A run of letters coloured from `start` to `end`, of which the first `skip` are left out. */
struct Segment {
    std::string_view letters;
    TColor start;
    TColor end;
    unsigned skip;
};

/** The one or two segments that the colour mode and the middle position make of the text. */
std::vector<Segment> splitSegments(const GeneratorInput& input);

/** Appends one line per letter of the segment, each ended by CR LF: "&nbsp;" for a space,
 *  else the template filled with the letter's colour and its text. Needs two letters at least;
 *  a shorter segment writes nothing. */
void HTMLize(std::string& code, const Segment& segment, const ColourTemplate& colorFmt);

/** The whole code for the input: the lines of every segment in turn. */
std::string generateCode(const GeneratorInput& input, std::string_view colorFmt);

} // namespace ombrix
