// SPDX-License-Identifier: MIT
#pragma once

#include "core/code_types.h"
#include "core/colour.h"

#include <string>
#include <string_view>
#include <vector>

namespace ombrix {

/** One letter of the code box's lines, with its colour when its line gives one. */
struct ColouredLetter {
    char letter;  // Windows-1251
    bool coloured;
    TColor colour;
    bool operator==(const ColouredLetter&) const = default;
};

/** The letters that the code box's lines stand for, in order, whichever code type each line
 *  is: a colour element of either type gives its letters (entities decoded) in its colour,
 *  "&nbsp;" a space without colour; any other line stands for its own text, without colour. */
std::vector<ColouredLetter> colouredLetters(std::string_view codeBoxText);

/** The letters as an HTML fragment, Windows-1251: one element with a CSS colour per coloured
 *  letter, spaces kept, wrapped in <b> (innermost), <i> and <u> (outermost) as `styles` say. */
std::string colouredLettersHtml(const std::vector<ColouredLetter>& letters, Styles styles);

/** Just the letters, Windows-1251. */
std::string plainLetters(const std::vector<ColouredLetter>& letters);

} // namespace ombrix
