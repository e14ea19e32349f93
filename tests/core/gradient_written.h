// SPDX-License-Identifier: MIT
#pragma once

// The gradient's bytes for a request that a test expects to be taken, by the core's entries.

#include "core/gradient.h"
#include "core/gradient_general.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace ombrix {

/** The request's bytes by gradientText(); a refusal fails the test and gives "". */
inline std::string written(const GradientRequest& request)
{
    auto text = gradientText(request);
    if (const auto* error = std::get_if<GradientError>(&text)) {
        ADD_FAILURE() << "refused: problem " << static_cast<int>(error->problem);
        return {};
    }
    return std::get<std::string>(std::move(text));
}

/** The request's bytes gathered from writeGradient()'s pieces, or by the general path alone. */
inline std::string streamed(const GradientRequest& request, bool generalPath = false)
{
    std::string out;
    const auto gather = [&out](std::string_view piece) { out += piece; };
    const auto refused = generalPath ? writeGeneralGradient(request, gather) : writeGradient(request, gather);
    EXPECT_FALSE(refused.has_value()) << "refused: problem " << (refused ? static_cast<int>(refused->problem) : 0);
    return out;
}

} // namespace ombrix
