// SPDX-License-Identifier: MIT
#pragma once

// One run of the program, from its arguments to its exit code.

#include "cli/messages.h"

#include <span>
#include <string_view>

namespace ombrix::cli {

struct Streams {
    int in = 0;
    int out = 1;
    int err = 2;
};

/** Reads the options (`args` without the program's name) and the text, and writes the
 *  output; or writes one error line to `err` and nothing else. Returns the exit code. */
int run(std::span<const std::string_view> args, Language language, Streams streams = {});

} // namespace ombrix::cli
