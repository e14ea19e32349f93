// SPDX-License-Identifier: MIT
#pragma once

// The options as the core's gradient request: every format, any number of stops, the
// perceptual spaces and texts of any script, written in one pass.

#include "cli/failure.h"
#include "cli/options.h"
#include "core/gradient.h"

#include <functional>
#include <optional>
#include <string_view>
#include <variant>

namespace ombrix::cli {

/** Whether the options ask for no more than the window writes: HTML or BBCode from the
 *  window's colours, without the options that only the other formats know. Such a run
 *  goes through the window's own generator when its text is all Windows-1251. */
bool isWindowsRequest(const Options& options);

/** The core's request for the options and the UTF-8 text, which it views; or the failure
 *  of --at. */
std::variant<GradientRequest, Failure> gradientRequestFor(const Options& options, std::string_view text);

/** The core's refusal of the request made from the options, as the program reports it. */
Failure failureOf(const GradientError& error, const Options& options);

/** Checks the request and hands its bytes to `sink`; the failure when it is refused. */
std::optional<Failure> renderGradient(const Options& options, std::string_view text,
                                      const std::function<void(std::string_view)>& sink);

} // namespace ombrix::cli
