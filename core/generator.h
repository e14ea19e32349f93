// SPDX-License-Identifier: MIT
#pragma once

#include "core/colour.h"
#include "core/colour_template.h"
#include "core/ramp_settings.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ombrix {

/** What the generator reads from the main window: the colour controls and the text. */
struct GeneratorInput : RampSettings {
    std::string_view text;  // Windows-1251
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

/** The exact number of bytes that generateCode() gives for the input. */
std::size_t codeSize(const GeneratorInput& input, std::string_view colorFmt);

/** Writes what generateCode() gives at `out`, which has room for codeSize() bytes; returns its end. */
char* writeCode(char* out, const GeneratorInput& input, std::string_view colorFmt);

/** The shape in which the code is written. The default is the code box's: Windows-1251 lines,
 *  each ended by CR LF. Without line ends the lines come joined, as the copy joins them; in
 *  UTF-8 every letter and the template's own text are written in that encoding. */
struct CodeForm {
    bool lineEnds = true;
    bool utf8 = false;
};

/** The exact number of bytes that the code for the input takes in the form. */
std::size_t codeSize(const GeneratorInput& input, std::string_view colorFmt, CodeForm form);

/** Writes the code in the form at `out`, which has room for codeSize() bytes; returns its end. */
char* writeCode(char* out, const GeneratorInput& input, std::string_view colorFmt, CodeForm form);

/** Hands the code in the form to `sink` in order, a piece of at most some kilobytes at a time. */
void writeCode(const GeneratorInput& input, std::string_view colorFmt, CodeForm form,
               const std::function<void(std::string_view)>& sink);

} // namespace ombrix
