// SPDX-License-Identifier: MIT
#include "cli/gradient_request.h"

#include "messages/gradient_error.h"

#include <string>
#include <utility>

namespace ombrix::cli {
namespace {

// Without --format the answer is html. A template alone does not change that here, so
// checkFormatOptions refuses --template unless the format is custom too.
Markup markupOf(const Options& o)
{
    return o.format.value_or(Markup::html);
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
    const std::optional<LetterNumber> at = parseLetter(*o.at);
    if (!at)
        return Failure{.problem = Problem::badLetter, .option = "--at", .value = *o.at};
    return std::vector<Stop>{{from, {}}, {middle, heldLetter(*at)}, {to, {}}};
}

} // namespace

Failure failureOf(const GradientError& error, const Options& o)
{
    // The window's options made the stops: a pin out of range is the --at that was typed, and
    // three stops on too few letters are its three colours.
    if (error.problem == GradientProblem::pinOutOfRange && !o.stops)
        return Failure{.problem = Problem::atOutOfRange, .option = "--at", .value = o.at.value_or(""), .most = error.limit};
    if (error.problem == GradientProblem::textTooShort && error.limit > 2 && !o.stops)
        return Failure{.problem = Problem::tooShortForThree, .letters = error.count};
    GradientRequest named;  // what the words name of the request: its markup and template
    named.markup = markupOf(o);
    named.customTemplate = o.customTemplate ? std::string_view(*o.customTemplate) : std::string_view();
    Failure failure = messages::failureOf(error, named);
    // The pin as typed, which the core's letter holds only where size_t is 64 bits wide.
    const bool pinned = error.problem == GradientProblem::pinOutOfRange
        || error.problem == GradientProblem::pinsNotIncreasing;
    if (pinned && error.stop < o.pins.size())
        failure.letter = o.pins[error.stop];
    return failure;
}

// Fills the request from the options without checking that they go together. The only failure from
// here is a bad --at, passed on from windowStops; with --stops given, that path is not taken.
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
    // Strikethrough is an option of its own, outside o.styles, and joins the other three here.
    request.styles = {o.styles.bold, o.styles.italic, o.styles.underline, o.strikethrough};
    request.continuous = o.continuous;
    // Any encoding other than cp1251, or none at all, gives UTF-8.
    request.encoding = o.encoding == Encoding::cp1251 ? OutputEncoding::windows1251 : OutputEncoding::utf8;
    request.codeLines = o.lines;
    return request;
}

} // namespace ombrix::cli
