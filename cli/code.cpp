// SPDX-License-Identifier: MIT
#include "cli/code.h"

#include "cli/gradient_request.h"
#include "cli/option_checks.h"
#include "cli/request.h"

#include <utility>
#include <variant>

namespace ombrix::cli {
namespace {

// A text beyond Windows-1251 that the window could not take but UTF-8 output can: HTML and
// BBCode of any script, its letters whole graphemes.
bool beyondTheCodePage(const Failure& failure, const Options& options)
{
    // An unset encoding also differs from cp1251, so it counts as UTF-8 here, just as writeCode()
    // defaults it.
    return failure.problem == Problem::notInCodePage && failure.option.empty() && !options.page &&
           options.encoding != Encoding::cp1251;
}

} // namespace

// A GradientRoad sends writeCode() on to renderGradient(): either the options are not a window's
// request, or the text goes beyond the code page in a way that UTF-8 output can take. Any other
// failure is final.
std::variant<Request, Failure, GradientRoad> windowRoad(const Options& options, std::string_view utf8)
{
    if (!isWindowsRequest(options))
        return GradientRoad{};
    auto request = makeRequest(options, utf8);
    if (auto* failure = std::get_if<Failure>(&request)) {
        if (beyondTheCodePage(*failure, options))
            return GradientRoad{};
        return std::move(*failure);
    }
    return std::get<Request>(std::move(request));
}

std::optional<Failure> writeCode(const Options& options, std::string_view utf8,
                                 const std::function<void(std::string_view)>& sink)
{
    // The options are checked before the road is chosen, and a failure of either returns before
    // `sink` is handed anything.
    if (auto failure = checkOptions(options))
        return failure;
    auto road = windowRoad(options, utf8);
    if (auto* failure = std::get_if<Failure>(&road))
        return std::move(*failure);
    if (const auto* request = std::get_if<Request>(&road)) {
        renderCode(*request, options.encoding.value_or(Encoding::utf8), sink);
        return std::nullopt;
    }
    // On this road the rendering can itself give a failure, which is passed on as it is.
    return renderGradient(options, utf8, sink);
}

} // namespace ombrix::cli
