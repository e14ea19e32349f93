// SPDX-License-Identifier: MIT
#pragma once

// What can go wrong on the way from a request to its output, with the values that each
// message names. Every field says what it holds; a problem sets those it names.

#include <cstddef>
#include <cstdint>
#include <string>

namespace ombrix::messages {

enum class Problem {
    // the command line
    unknownOption,      // option: as typed
    missingArgument,    // option
    badColour,          // option, value
    badNumber,          // option, value, least, most: not a whole number in [least, most]
    badChoice,          // option, value: a name that --encoding, --format or --space does not take
    badStop,            // option, item: the 1-based item of the list, value: that item
    tooFewStops,        // option, value: the list
    tooManyStops,       // option, most: the most stops
    pinsNotIncreasing,  // option, item: the stop, letter: its letter, not after the stop before it
    badLetter,          // option, value: no letter number
    extraArgument,      // value: the second text
    needsOption,        // option, otherOption: the option it works only with
    conflict,           // option, otherOption: the option (or "--format NAME") it cannot go with
    emptyValue,         // option
    // the text, or the value of `option` when it is set
    invalidUtf8,        // position: the 1-based byte
    notInCodePage,      // position, character
    controlCharacter,   // position, character
    tooShort,           // letters: how many the text has
    tooShortForThree,   // letters
    tooShortForStops,   // option, most: its stops, which need as many letters, letters: the text's
    atOutOfRange,       // option, value, most: the text's length
    pinOutOfRange,      // option, item: the stop, letter: its letter, line (0: the whole text), letters: its letters
    lineBreak,          // position: the character, format: the format that cannot hold it
    lineTooShort,       // line, letters
    sectionSign,        // position: the character, a §, format: the Minecraft format that cannot hold it
    styleUnsupported,   // option: the style's option, format
    badTemplate,        // option, value: the template
    // input and output
    cannotRead,         // file (empty: standard input), detail
    cannotWrite,        // file (empty: standard output), detail
    readerGone,         // file (empty: standard output): the pipe that took the output has no reader
    outOfMemory,
};

struct Failure {
    Problem problem;
    std::string option{};       // the option concerned; empty for the text
    std::string value{};        // the value as it was typed
    std::string otherOption{};  // the option that `option` needs or cannot go with
    std::string format{};       // the format's name, as --format takes it
    std::string file{};         // the file read or written; empty for a standard stream
    std::string detail{};       // the system's reason for a failure to read or write
    std::size_t item = 0;       // the 1-based item of a list, or stop
    std::uint64_t letter = 0;   // the letter a stop is pinned to, as typed (wider than a 32-bit size_t)
    std::size_t line = 0;       // the 1-based line; 0 for the whole text
    std::size_t letters = 0;    // how many letters the text or the line has
    std::size_t position = 0;   // the 1-based letter, character or byte where the text fails
    std::size_t least = 0;      // the range a number must lie in
    std::size_t most = 0;
    char32_t character = 0;     // the character at `position`
    bool byCharacter = false;   // `position` counts the text's characters, not its letters
};

} // namespace ombrix::messages
