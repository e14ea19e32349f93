// SPDX-License-Identifier: MIT
#pragma once

// The gradient's fast path: the requests that the window's writer (core/generator.h) can
// write, as that writer takes them. core/gradient.cpp chooses it; nothing else calls it.

#include "core/base/request.h"
#include "core/code_types.h"
#include "core/generator.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ombrix {

/** A request as the window's writer takes it: the text in the code page and the one or two
 *  segments that the two or three stops make of it, with the copy's style tags. */
struct WindowJob {
    std::string converted;  // the text read into the code page, unless it came in it
    std::string_view given;
    RampSettings ramp;
    const CodeType* type = &htmlCodeType;
    CodeForm form;
    std::string open;
    std::string close;

    GeneratorInput input() const { return {ramp, converted.empty() ? given : std::string_view(converted)}; }
};

/** The request as the window's writer takes it, when it can; its text is checked, but not
 *  its letters against the stops (core/gradient.cpp does that as for any request). */
std::optional<WindowJob> windowJob(const GradientRequest& request);

/** The job's bytes, handed to `sink` piece by piece. */
void writeWindow(const WindowJob& job, const std::function<void(std::string_view)>& sink);

/** The job's bytes in one string, written once into its exact size (in `reuse`'s memory where
 *  it fits). */
std::string windowText(const WindowJob& job, std::string reuse = {});

} // namespace ombrix
