// SPDX-License-Identifier: MIT
#pragma once

// The code that the options make of a text, wherever it goes: standard output, or a host
// that runs ombrix-code's rules in a process of its own (the WebAssembly build).

#include "cli/failure.h"
#include "cli/options.h"
#include "cli/request.h"

#include <functional>
#include <optional>
#include <string_view>
#include <variant>

namespace ombrix::cli {

/** The gradient entry's road rather than the window's: the options ask for more than the
 *  window writes, or the text is beyond its code page. */
struct GradientRoad {};

/** The window's road for the options and the UTF-8 text, as ombrix-code takes it: the window's
 *  request, its refusal, or the gradient entry's road. The options have been checked. */
std::variant<Request, Failure, GradientRoad> windowRoad(const Options& options, std::string_view utf8);

/** Checks the options and the UTF-8 text as ombrix-code does and hands the code to `sink`
 *  piece by piece; the failure, before any piece, when they are refused. Writes no page:
 *  the options must not ask for one. */
std::optional<Failure> writeCode(const Options& options, std::string_view utf8,
                                 const std::function<void(std::string_view)>& sink);

} // namespace ombrix::cli
