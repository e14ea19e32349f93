// SPDX-License-Identifier: MIT
#pragma once

// The command line, read into settings; nothing is checked against the text here.

#include "cli/failure.h"
#include "cli/values.h"
#include "core/code_types.h"
#include "core/colour.h"
#include "core/gradient.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ombrix::cli {

struct Options {
    bool help = false;
    bool version = false;
    std::optional<std::string> text;  // UTF-8; none: read standard input
    std::optional<TColor> from;       // none: the window's white
    std::optional<TColor> to;         // none: the window's black
    std::optional<TColor> middle;     // --middle or --at turn three-colour mode on
    std::optional<std::string> at;    // as typed; checked against the text's length later
    std::optional<std::vector<Stop>> stops;
    std::vector<LetterNumber> pins;   // each stop's letter as typed (0: none)
    std::optional<RampSpace> space;
    bool continuous = false;
    std::optional<Markup> format;     // --format, --bbcode; Markup::custom for --template
    std::optional<std::string> customTemplate;
    Styles styles;
    bool strikethrough = false;
    bool lines = false;
    std::optional<std::string> page;  // the page's file
    std::optional<TColor> background;
    std::optional<std::string> picture;
    std::optional<std::string> font;
    std::optional<int> size;
    std::optional<Encoding> encoding;
};

/** Reads the arguments after the program's name. Options and the text may come in any
 *  order; "--" ends the options, "-" as the text means standard input, and a value may
 *  follow its option as the next argument or after "=". An option given twice keeps
 *  the last value. */
std::variant<Options, Failure> parseOptions(std::span<const std::string_view> args);

/** The font sizes that --size takes. */
constexpr int minimumSize = 1;
constexpr int maximumSize = 9999;

} // namespace ombrix::cli
