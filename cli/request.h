// SPDX-License-Identifier: MIT
#pragma once

// The settings of one run, checked, and the bytes they make.

#include "cli/failure.h"
#include "cli/options.h"
#include "core/code_types.h"
#include "core/preview_page.h"
#include "core/ramp_settings.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ombrix::cli {

/** Everything the window's controls would hold for the output, the text as Windows-1251. */
struct Request {
    std::string text;
    RampSettings ramp;
    const CodeType* type = &htmlCodeType;
    Styles styles;
    bool lines = false;
    std::optional<PageSettings> page;
};

/** The options that cannot go together or need another; checked before any text is read. */
std::optional<Failure> checkOptions(const Options& options);

/** The request for the UTF-8 text: its letters, and the middle position checked against them. */
std::variant<Request, Failure> makeRequest(const Options& options, std::string_view utf8Text);

/** The output in Windows-1251: the preview page, the code box's lines, or the copy. */
std::string render(const Request& request);

} // namespace ombrix::cli
