// SPDX-License-Identifier: MIT
#include "messages/gradient_error.h"

#include "messages/markup_names.h"
#include "messages/messages.h"

namespace ombrix::messages {
namespace {

// Turns the core's refusal of a gradient request into a Failure, with the settings spelt as
// command-line options, and then into a message. failureOf sorts the problems: those of the stops
// go to stopFailure, those of the text to textFailure, and the others are built in place, with the
// format and the template taken from the request. gradientErrorMessage hands the result to
// message() for its words in the chosen language.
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

// The option that chose the markup: "--format NAME", or "--template".
std::string formatOption(Markup markup)
{
    return markup == Markup::custom ? "--template" : "--format " + std::string(markupName(markup));
}

// Expects only the four stop problems that failureOf sends here. The error's limit has two
// meanings: the number of letters for a pin out of range, and the most stops allowed for too many
// stops.
Failure stopFailure(const GradientError& e)
{
    switch (e.problem) {
    case GradientProblem::pinOutOfRange:
        // The error counts stops from 0 and the message from 1, so stop 0 is named as stop 1. A
        // line of 0 passes through and stands for the whole text.
        return Failure{.problem = Problem::pinOutOfRange, .option = "--stops", .item = e.stop + 1, .letter = e.position,
                       .line = e.line, .letters = e.limit};
    case GradientProblem::pinsNotIncreasing:
        return Failure{.problem = Problem::pinsNotIncreasing, .option = "--stops", .item = e.stop + 1,
                       .letter = e.position};
    case GradientProblem::tooManyStops:
        return Failure{.problem = Problem::tooManyStops, .option = "--stops", .most = e.limit};
    // This is tooFewStops. The value is the number of stops, so a single stop reads as "not '1'".
    default:
        return Failure{.problem = Problem::tooFewStops, .option = "--stops", .value = std::to_string(e.count)};
    }
}

Failure textFailure(const GradientError& e)
{
    switch (e.problem) {
    case GradientProblem::controlCharacter:
        // The option stays empty, which makes the message speak of the text, and byCharacter makes
        // it say "character" instead of "letter".
        return Failure{.problem = Problem::controlCharacter, .position = e.position, .character = e.character,
                       .byCharacter = true};
    case GradientProblem::invalidUtf8:
        return Failure{.problem = Problem::invalidUtf8, .position = e.position};
    case GradientProblem::notInCodePage:
        return Failure{.problem = Problem::notInCodePage, .position = e.position, .character = e.character,
                       .byCharacter = true};
    default:
        if (e.line == 0)
            return Failure{.problem = Problem::tooShort, .letters = e.count};
        return Failure{.problem = Problem::lineTooShort, .line = e.line, .letters = e.count};
    }
}

} // namespace

Failure failureOf(const GradientError& e, const GradientRequest& request)
{
    const std::string format(markupName(request.markup));
    switch (e.problem) {
    case GradientProblem::tooFewStops:
    case GradientProblem::tooManyStops:
    case GradientProblem::pinOutOfRange:
    case GradientProblem::pinsNotIncreasing:
        return stopFailure(e);
    case GradientProblem::controlCharacter:
    case GradientProblem::invalidUtf8:
    case GradientProblem::notInCodePage:
    case GradientProblem::textTooShort:
        return textFailure(e);
    case GradientProblem::styleUnsupported:
        return Failure{.problem = Problem::styleUnsupported, .option = styleOption(e.style), .format = format};
    case GradientProblem::lineBreakUnsupported:
        return Failure{.problem = Problem::lineBreak, .format = format, .position = e.position};
    case GradientProblem::badTemplate:
        return Failure{.problem = Problem::badTemplate, .option = "--template", .value = std::string(request.customTemplate)};
    case GradientProblem::encodingUnsupported:
        // The encoding is part of the option here, so that the message names the choice that
        // conflicts and not --encoding in general.
        return Failure{.problem = Problem::conflict, .option = "--encoding windows-1251",
                       .otherOption = formatOption(request.markup)};
    case GradientProblem::codeLinesUnsupported:
        return Failure{.problem = Problem::conflict, .option = "--lines", .otherOption = formatOption(request.markup)};
    case GradientProblem::stylesWithCodeLines:
        break;
    }
    // Reached for stylesWithCodeLines, whose case leaves the switch; the return stands here so
    // that the function ends with a value on every path.
    return Failure{.problem = Problem::conflict, .option = styleOption(e.style), .otherOption = "--lines"};
}

std::string gradientErrorMessage(const GradientError& error, const GradientRequest& request, Language language)
{
    return message(failureOf(error, request), language);
}

} // namespace ombrix::messages
