// SPDX-License-Identifier: MIT
#pragma once

// The options that cannot go together, or that need another: checked before any text is read.

#include "cli/failure.h"
#include "cli/options.h"

#include <optional>

namespace ombrix::cli {

/** The first rule of the command line that the options break, in the order of one table. */
std::optional<Failure> checkOptions(const Options& options);

} // namespace ombrix::cli
