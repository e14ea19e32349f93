// SPDX-License-Identifier: MIT
#pragma once

// The options as the core's gradient request: every format, any number of stops, the
// perceptual spaces and texts of any script, written in one pass.

#include "cli/failure.h"
#include "cli/options.h"
#include "core/gradient.h"

#include <optional>
#include <string_view>
#include <variant>

namespace ombrix::cli {

/** The core's request for the options and the UTF-8 text, which it views; or the failure
 *  of --at. */
std::variant<GradientRequest, Failure> gradientRequestFor(const Options& options, std::string_view text);

/** The core's refusal of the request made from the options, as the program reports it. */
Failure failureOf(const GradientError& error, const Options& options);

} // namespace ombrix::cli
