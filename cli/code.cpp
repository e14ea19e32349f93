// SPDX-License-Identifier: MIT
#include "cli/code.h"

#include "cli/gradient_request.h"
#include "cli/request.h"

#include <variant>

namespace ombrix::cli {
namespace {

// A text beyond Windows-1251 that the window could not take but UTF-8 output can: HTML and
// BBCode of any script, its letters whole graphemes.
bool beyondTheCodePage(const Failure& failure, const Options& options)
{
    return failure.problem == Problem::notInCodePage && failure.option.empty() && !options.page &&
           options.encoding != Encoding::cp1251;
}

} // namespace

std::optional<Failure> writeCode(const Options& options, std::string_view utf8,
                                 const std::function<void(std::string_view)>& sink)
{
    if (auto failure = checkOptions(options))
        return failure;
    if (isWindowsRequest(options)) {
        const auto request = makeRequest(options, utf8);
        if (const auto* failure = std::get_if<Failure>(&request); failure && !beyondTheCodePage(*failure, options))
            return *failure;
        if (const auto* r = std::get_if<Request>(&request)) {
            renderCode(*r, options.encoding.value_or(Encoding::utf8), sink);
            return std::nullopt;
        }
    }
    return renderGradient(options, utf8, sink);
}

} // namespace ombrix::cli
