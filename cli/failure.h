// SPDX-License-Identifier: MIT
#pragma once

// What can go wrong on the way from the command line to the output, and the exit code of each.

#include <cstddef>
#include <string>

namespace ombrix::cli {

enum class Problem {
    // the command line
    unknownOption,
    missingArgument,
    badColour,
    badNumber,      // not a whole number, or outside [limit low, limit high]
    badChoice,      // a name that --encoding, --format or --space does not take
    badStop,        // item `number` of --stops, `value`, is no COLOUR or COLOUR@LETTER
    tooFewStops,
    tooManyStops,   // more than `high`
    pinsNotIncreasing,  // stop `number`, pinned to letter `high`, is not after the stop before it
    badLetter,      // --at takes a letter number, 1 or more
    extraArgument,
    needsOption,    // `option` needs `value` (another option)
    conflict,       // `option` cannot go with `value` (another option)
    emptyValue,
    // the text, or a text-valued option when `option` is set
    invalidUtf8,
    notInCodePage,
    controlCharacter,
    tooShort,
    tooShortForThree,
    tooShortForStops,   // the `high` stops of `option` need as many letters; the text has `number`
    atOutOfRange,
    pinOutOfRange,      // stop `number` is pinned to letter `high`; line `low` (0: the text) has `value` letters
    lineBreak,          // character `number` is a line break, which the format `value` cannot hold
    lineTooShort,       // line `low` has `number` letters
    sectionSign,        // character `number` is a §, which the Minecraft format `value` cannot hold
    styleUnsupported,   // `option` has no form in the format `value`
    badTemplate,
    // input and output
    cannotRead,
    cannotWrite,
    readerGone,     // the pipe that took the output has no reader any more (SIGPIPE ignored)
};

struct Failure {
    Problem problem;
    std::string option{};    // the option concerned, or empty for the text
    std::string value{};     // the value given, or the other option
    std::size_t number = 0;  // a letter or byte number, 1-based; a length
    std::size_t low = 0;     // the range a number must lie in
    std::size_t high = 0;
    char32_t character = 0;  // the character concerned
    std::string detail{};    // the system's reason for an input or output failure
    bool byCharacter = false;  // `number` counts the text's characters, not its letters
};

/** 2 for everything a user typed or fed in, 1 when reading or writing failed. */
int exitCode(const Failure& failure);

} // namespace ombrix::cli
