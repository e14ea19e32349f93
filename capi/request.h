// SPDX-License-Identifier: MIT
#pragma once

// The C settings as the core's gradient request, and the core's refusal as the C error.

#include "capi/ombrix.h"
#include "core/gradient.h"

#include <optional>
#include <string_view>
#include <vector>

namespace ombrix::capi {

/** The settings read as far as the caller's struct reaches: NULL when its size is too small,
 *  a value is out of range, or the bytes beyond what this library knows are not zero. */
const ombrix_settings* readSettings(const ombrix_settings* given, ombrix_settings& known);

/** The stops in the core's form; colours 0xRRGGBB become the core's 0x00BBGGRR. */
std::vector<Stop> coreStops(const ombrix_settings& settings);

/** The core's request over the text and the settings, whose stops live in `stops`; nothing
 *  when the settings are not valid. */
std::optional<GradientRequest> coreRequest(std::string_view text, const ombrix_settings* settings,
                                           std::vector<Stop>& stops);

/** The core's error in the C form, and back. */
ombrix_error cError(const GradientError& error);
std::optional<GradientError> coreError(const ombrix_error& error);

/** Writes `error` into the caller's struct as far as its size reaches; `problem` alone when
 *  `error` is nothing but a problem of the interface. */
void report(ombrix_error* out, const ombrix_error& error);

} // namespace ombrix::capi
