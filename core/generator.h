// SPDX-License-Identifier: MIT
#pragma once

// The window's writer: the code of one or two segments of Windows-1251 letters, each letter
// a line of the template. It is the gradient's fast path (core/gradient.cpp chooses it for the
// requests it can write); callers outside the core go through core/gradient.h.

#include "core/base/code_form.h"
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

/** The one or two segments that the colour mode and the middle position make of the text. */
std::vector<Segment> splitSegments(const GeneratorInput& input);

/** Appends one line per letter of the segment, each ended by CR LF: "&nbsp;" for a space,
 *  else the template filled with the letter's colour and its text. Needs two letters at least;
 *  a shorter segment writes nothing. */
void HTMLize(std::string& code, const Segment& segment, const ColourTemplate& colorFmt);

/** The whole code for the input: the lines of every segment in turn. */
std::string generateCode(const GeneratorInput& input, std::string_view colorFmt);

/** The code in the form between `open` and `close`, written once into its exact size (in
 *  `reuse`'s memory where it fits, as writer::filledString says). */
std::string generateCode(const GeneratorInput& input, std::string_view colorFmt, CodeForm form, std::string_view open,
                         std::string_view close, std::string reuse = {});

/** The exact number of bytes that generateCode() gives for the input. */
std::size_t codeSize(const GeneratorInput& input, std::string_view colorFmt);

/** Writes what generateCode() gives at `out`, which has room for codeSize() bytes; returns its end. */
char* writeCode(char* out, const GeneratorInput& input, std::string_view colorFmt);

/** The exact number of bytes that the code for the input takes in the form. */
std::size_t codeSize(const GeneratorInput& input, std::string_view colorFmt, CodeForm form);

/** Writes the code in the form at `out`, which has room for codeSize() bytes; returns its end. */
char* writeCode(char* out, const GeneratorInput& input, std::string_view colorFmt, CodeForm form);

/** Hands the code in the form to `sink` in order, a piece of at most some kilobytes at a time. */
void writeCode(const GeneratorInput& input, std::string_view colorFmt, CodeForm form,
               const std::function<void(std::string_view)>& sink);

} // namespace ombrix
