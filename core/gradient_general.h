// SPDX-License-Identifier: MIT
#pragma once

// The general path of the gradient alone, without the window's writer as its fast path: the
// tests hold the fast path's bytes against it, and core_bench its speed.

#include "core/base/request.h"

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
