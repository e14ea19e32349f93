// SPDX-License-Identifier: MIT
#include "cli/gradient_request.h"

#include "messages/gradient_error.h"

#include <string>
#include <utility>

namespace ombrix::cli {
namespace {

Markup markupOf(const Options& o)
{
    return o.format.value_or(Markup::html);
}

bool isWindowsMarkup(Markup markup)
{
    return markup == Markup::html || markup == Markup::bbcode;
}

// The options that only the new formats know, given: their names. "--space rgb" is the
// window's own arithmetic.
std::vector<const char*> newOptionsGiven(const Options& o)
{
    std::vector<const char*> given;
    const std::pair<bool, const char*> all[] = {
        {o.stops.has_value(), "--stops"}, {o.space && *o.space != RampSpace::rgb, "--space"}, {o.continuous, "--continuous"},
        {o.strikethrough, "--strikethrough"}, {o.customTemplate.has_value(), "--template"},
        {o.format && !isWindowsMarkup(*o.format), "--format"}};
    for (const auto& [on, name] : all) {
        if (on)
            given.push_back(name);
    }
    return given;
}

// The stops that --from, --to, --middle and --at give: the window's two colours, or the
// middle one between them, pinned to its letter when --at says. The core's stops on the
// first or the last letter run as the window's middle colour there does.
std::variant<std::vector<Stop>, Failure> windowStops(const Options& o)
{
    const TColor from = o.from.value_or(clWhite), to = o.to.value_or(clBlack);
    if (!o.middle && !o.at)
        return std::vector<Stop>{{from, {}}, {to, {}}};
    const TColor middle = o.middle.value_or(clGray);
    if (!o.at)
        return std::vector<Stop>{{from, {}}, {middle, {}}, {to, {}}};
    const std::optional<std::size_t> at = parseNumber(*o.at, 1, maximumLetter);
    if (!at)
        return Failure{.problem = Problem::badLetter, .option = "--at", .value = *o.at};
    return std::vector<Stop>{{from, {}}, {middle, at}, {to, {}}};
}

} // namespace

Failure failureOf(const GradientError& error, const Options& o)
{
    // The window's options made the stops: a pin out of range is the --at that was typed.
    if (error.problem == GradientProblem::pinOutOfRange && !o.stops)
        return Failure{.problem = Problem::atOutOfRange, .option = "--at", .value = o.at.value_or(""), .most = error.limit};
    GradientRequest named;  // what the words name of the request: its markup and template
    named.markup = markupOf(o);
    named.customTemplate = o.customTemplate ? std::string_view(*o.customTemplate) : std::string_view();
    return messages::failureOf(error, named);
}

bool isWindowsRequest(const Options& o)
{
    return newOptionsGiven(o).empty();
}

std::variant<GradientRequest, Failure> gradientRequestFor(const Options& o, std::string_view text)
{
    GradientRequest request;
    request.text = text;
    if (o.stops) {
        request.stops = *o.stops;
    } else {
        auto stops = windowStops(o);
        if (auto* failure = std::get_if<Failure>(&stops))
            return *failure;
        request.stops = std::get<std::vector<Stop>>(std::move(stops));
    }
    request.space = o.space.value_or(RampSpace::rgb);
    request.markup = markupOf(o);
    request.customTemplate = o.customTemplate ? std::string_view(*o.customTemplate) : std::string_view();
    request.styles = {o.styles.bold, o.styles.italic, o.styles.underline, o.strikethrough};
    request.continuous = o.continuous;
    request.encoding = o.encoding == Encoding::cp1251 ? OutputEncoding::windows1251 : OutputEncoding::utf8;
    request.codeLines = o.lines;
    return request;
}

std::optional<Failure> renderGradient(const Options& options, std::string_view text,
                                      const std::function<void(std::string_view)>& sink)
{
    auto request = gradientRequestFor(options, text);
    if (auto* failure = std::get_if<Failure>(&request))
        return *failure;
    // The core checks the whole request before it hands over its first byte.
    try {
        writeGradient(std::get<GradientRequest>(request), sink);
    } catch (const GradientFailure& refused) {
        return failureOf(refused.error(), options);
    }
    return std::nullopt;
}

} // namespace ombrix::cli
