// SPDX-License-Identifier: MIT
#include "cli/gradient_request.h"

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

std::string formatOption(const Options& o)
{
    return markupOf(o) == Markup::custom ? "--template" : "--format " + std::string(formatName(markupOf(o)));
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

const char* styleOption(GradientStyle style)
{
    switch (style) {
    case GradientStyle::bold:
        return "--bold";
    case GradientStyle::italic:
        return "--italic";
    case GradientStyle::underline:
        return "--underline";
    case GradientStyle::strikethrough:
        break;
    }
    return "--strikethrough";
}

// The refusals of the stops: of --stops as typed, or of --at when the window's options made them.
Failure stopFailure(const GradientError& e, const Options& o)
{
    const bool typed = o.stops.has_value();
    if (e.problem == GradientProblem::pinOutOfRange && !typed)
        return Failure{.problem = Problem::atOutOfRange, .option = "--at", .value = o.at.value_or(""), .low = 1,
                       .high = e.limit};
    if (e.problem == GradientProblem::pinOutOfRange)
        return Failure{.problem = Problem::pinOutOfRange, .option = "--stops", .value = std::to_string(e.limit),
                       .number = e.stop + 1, .low = e.line, .high = e.position};
    if (e.problem == GradientProblem::pinsNotIncreasing)
        return Failure{.problem = Problem::pinsNotIncreasing, .option = "--stops", .number = e.stop + 1,
                       .high = e.position};
    if (e.problem == GradientProblem::tooManyStops)
        return Failure{.problem = Problem::tooManyStops, .option = "--stops", .high = e.limit};
    return Failure{.problem = Problem::tooFewStops, .option = "--stops", .value = std::to_string(e.count)};
}

} // namespace

std::optional<Failure> checkFormatOptions(const Options& o)
{
    const Markup markup = markupOf(o);
    const std::pair<bool, const char*> windowColours[] = {
        {o.from.has_value(), "--from"}, {o.to.has_value(), "--to"}, {o.middle.has_value(), "--middle"},
        {o.at.has_value(), "--at"}};
    for (const auto& [given, name] : windowColours) {
        if (given && o.stops)
            return Failure{Problem::conflict, name, "--stops"};
    }
    if (o.customTemplate && markup != Markup::custom)
        return Failure{Problem::conflict, "--template", formatOption(o)};
    if (o.page) {
        for (const char* name : newOptionsGiven(o))
            return Failure{Problem::conflict, name, "--page"};
    }
    // What the format takes (styles, --lines, the code page) is the core's to say: see
    // checkGradientSettings().
    return std::nullopt;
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

Failure failureOf(const GradientError& e, const Options& o)
{
    const std::string format(formatName(markupOf(o)));
    switch (e.problem) {
    case GradientProblem::tooFewStops:
    case GradientProblem::tooManyStops:
    case GradientProblem::pinOutOfRange:
    case GradientProblem::pinsNotIncreasing:
        return stopFailure(e, o);
    case GradientProblem::styleUnsupported:
        return Failure{.problem = Problem::styleUnsupported, .option = styleOption(e.style), .value = format};
    case GradientProblem::controlCharacter:
        return Failure{.problem = Problem::controlCharacter, .number = e.position, .character = e.character,
                       .byCharacter = true};
    case GradientProblem::lineBreakUnsupported:
        return Failure{.problem = Problem::lineBreak, .value = format, .number = e.position};
    case GradientProblem::invalidUtf8:
        return Failure{.problem = Problem::invalidUtf8, .number = e.position};
    case GradientProblem::notInCodePage:
        return Failure{.problem = Problem::notInCodePage, .number = e.position, .character = e.character,
                       .byCharacter = true};
    case GradientProblem::badTemplate:
        return Failure{.problem = Problem::badTemplate, .value = o.customTemplate.value_or("")};
    case GradientProblem::textTooShort:
        if (e.limit <= 2)
            return Failure{.problem = Problem::tooShort, .number = e.count};
        if (!o.stops)
            return Failure{.problem = Problem::tooShortForThree, .number = e.count};
        return Failure{.problem = Problem::tooShortForStops, .option = "--stops", .number = e.count, .high = e.limit};
    case GradientProblem::sectionSign:
        return Failure{.problem = Problem::sectionSign, .value = format, .number = e.position};
    case GradientProblem::encodingUnsupported:
        return Failure{Problem::conflict, "--encoding windows-1251", formatOption(o)};
    case GradientProblem::codeLinesUnsupported:
        return Failure{Problem::conflict, "--lines", formatOption(o)};
    case GradientProblem::continuousUnsupported:
        return Failure{Problem::conflict, "--continuous", formatOption(o)};
    case GradientProblem::stylesWithCodeLines:
        break;
    }
    return Failure{Problem::conflict, styleOption(e.style), "--lines"};
}

} // namespace ombrix::cli
