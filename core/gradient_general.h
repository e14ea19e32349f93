// SPDX-License-Identifier: MIT
#pragma once

// For tests, fuzz targets and benchmarks, beside the core's one entry (core/gradient.h): the
// general path of the gradient without the window's writer as its fast path, which the tests
// hold the fast path's bytes against and core_bench its speed.

#include "core/gradient.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ombrix {

/** As gradientText() and writeGradient() (core/gradient.h), always by the general path. */
[[nodiscard]] std::variant<std::string, GradientError> generalGradientText(const GradientRequest& request);
[[nodiscard]] std::optional<GradientError> writeGeneralGradient(const GradientRequest& request,
                                                                const std::function<void(std::string_view)>& sink);

} // namespace ombrix
