// SPDX-License-Identifier: MIT
#pragma once

// The preview page that --page writes.

#include "cli/failure.h"
#include "cli/options.h"
#include "core/gradient.h"
#include "core/preview_page.h"

#include <functional>
#include <optional>
#include <string_view>
#include <variant>

namespace ombrix::cli {

/** The preview window's settings that --page writes with: its start settings unless the
 *  options say otherwise; the failure of --picture or --font. */
std::variant<PageSettings, Failure> pageFor(const Options& options);

/** The request for the page's code: the copy's code, without style tags, in the code page. */
GradientRequest pageCode(GradientRequest request);

/** The preview page in Windows-1251, piece by piece: its opening, the code as the copy joins
 *  it, and its closing; or nothing and the core's refusal of the code. */
[[nodiscard]] std::optional<GradientError> writePage(const PageSettings& page, const GradientRequest& code,
                                                     const std::function<void(std::string_view)>& sink);

} // namespace ombrix::cli
