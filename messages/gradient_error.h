// SPDX-License-Identifier: MIT
#pragma once

// The core's refusal of a gradient request in the words ombrix-code uses, for every host of
// the core: the settings are named as ombrix-code's options name them.

#include "core/gradient.h"
#include "messages/failure.h"
#include "messages/language.h"

#include <string>

namespace ombrix::messages {

/** The failure for the core's `error` with `request`, which names the format and the template. */
Failure failureOf(const GradientError& error, const GradientRequest& request);

/** Its message, one line without a line end. */
std::string gradientErrorMessage(const GradientError& error, const GradientRequest& request, Language language);

} // namespace ombrix::messages
