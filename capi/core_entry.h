// SPDX-License-Identifier: MIT
#pragma once

// The core's gradient entry with its refusal as a value. The core is moving from throwing its
// refusal (an std::invalid_argument) to returning it; these take either form, so that the C
// interface meets the core on both sides of that change. (Once the returning form is all
// there is, each is the core's own call.)

#include "core/gradient.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace ombrix::capi {

/** The request's bytes, or what is wrong with it. */
template <typename Request = GradientRequest>
std::variant<std::string, GradientError> gradientOrRefusal(const Request& request)
{
    if constexpr (std::is_same_v<decltype(gradientText(request)), std::string>) {
        try {
            return gradientText(request);
        } catch (const std::invalid_argument&) {
            if (std::optional<GradientError> refused = checkGradient(request))
                return *refused;
            throw;
        }
    } else {
        return gradientText(request);
    }
}

/** Hands the request's bytes to `sink`; what is wrong with it, before any byte, if anything. */
template <typename Request = GradientRequest>
std::optional<GradientError> streamOrRefusal(const Request& request, const std::function<void(std::string_view)>& sink)
{
    if constexpr (std::is_void_v<decltype(writeGradient(request, sink))>) {
        try {
            writeGradient(request, sink);
        } catch (const std::invalid_argument&) {
            // The core refuses before its first byte; only a refused request is checked again.
            if (std::optional<GradientError> refused = checkGradient(request))
                return refused;
            throw;
        }
        return std::nullopt;
    } else {
        return writeGradient(request, sink);
    }
}

} // namespace ombrix::capi
