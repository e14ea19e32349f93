// SPDX-License-Identifier: MIT
#include "core/gradient.h"

#include "core/letters/graphemes.h"
#include "core/letters/text_plan.h"
#include "core/ramp/colour_walk.h"
#include "core/ramp/stops.h"
#include "core/writer/letter_writer.h"
#include "core/writer/markup.h"
#include "core/writer/output.h"

#include <array>
#include <utility>
#include <variant>

namespace ombrix {
namespace {

bool isWindowMarkup(Markup m) { return m == Markup::html || m == Markup::bbcode; }

std::optional<GradientError> checkStopCount(const GradientRequest& r)
{
    if (r.stops.size() < 2)
        return GradientError{.problem = GradientProblem::tooFewStops, .count = r.stops.size()};
    if (r.stops.size() > maxStops)
        return GradientError{.problem = GradientProblem::tooManyStops, .count = r.stops.size(), .limit = maxStops};
    return std::nullopt;
}

std::optional<GradientError> checkMarkup(const GradientRequest& r)
{
    const std::array<std::pair<bool, GradientStyle>, 4> styles{{{r.styles.bold, GradientStyle::bold},
                                                                {r.styles.italic, GradientStyle::italic},
                                                                {r.styles.underline, GradientStyle::underline},
                                                                {r.styles.strikethrough, GradientStyle::strikethrough}}};
    for (const auto& [asked, style] : styles) {
        if (asked && !writer::hasStyle(r.markup, style))
            return GradientError{.problem = GradientProblem::styleUnsupported, .style = style};
    }
    if (r.encoding == OutputEncoding::windows1251 && !isWindowMarkup(r.markup))
        return GradientError{.problem = GradientProblem::encodingUnsupported};
    if (r.codeLines && !isWindowMarkup(r.markup))
        return GradientError{.problem = GradientProblem::codeLinesUnsupported};
    for (const auto& [asked, style] : styles) {
        if (asked && r.codeLines)
            return GradientError{.problem = GradientProblem::stylesWithCodeLines, .style = style};
    }
    if (r.markup == Markup::custom) {
        try {
            ColourTemplate{r.customTemplate};
        } catch (const std::invalid_argument&) {
            return GradientError{.problem = GradientProblem::badTemplate};
        }
    }
    return std::nullopt;
}

std::optional<GradientError> checkPlan(const GradientRequest& r, const letters::TextPlan& plan)
{
    if (plan.letters < 2)
        return GradientError{.problem = GradientProblem::textTooShort, .count = plan.letters};
    if (r.continuous)
        return ramp::checkPins(r.stops, plan.letters, 0);
    for (std::size_t line = 0; line < plan.lineLetters.size(); ++line) {
        const std::size_t letters = plan.lineLetters[line];
        if (letters == 0)
            continue;
        if (std::optional<GradientError> error = ramp::checkPins(r.stops, letters, line + 1))
            return error;
    }
    return std::nullopt;
}

std::variant<letters::TextPlan, GradientError> plan(const GradientRequest& r)
{
    if (std::optional<GradientError> error = checkStopCount(r))
        return *error;
    if (std::optional<GradientError> error = checkMarkup(r))
        return *error;
    const letters::TextRules rules{.lineBreaks = !isWindowMarkup(r.markup),
                                   .windows1251 = r.encoding == OutputEncoding::windows1251};
    auto planned = letters::planText(r.text, rules);
    if (const auto* plan = std::get_if<letters::TextPlan>(&planned)) {
        if (std::optional<GradientError> error = checkPlan(r, *plan))
            return *error;
    }
    return planned;
}

letters::TextPlan planOrThrow(const GradientRequest& r)
{
    auto planned = plan(r);
    if (const auto* error = std::get_if<GradientError>(&planned))
        throw GradientFailure(*error);
    return std::get<letters::TextPlan>(std::move(planned));
}

// Every letter of the text, in its colour, and every line break, through the writer.
class Painter {
public:
    Painter(const GradientRequest& r, const letters::TextPlan& plan, writer::Output& out)
        : request_(r), plan_(plan), shape_(writer::shapeOf(r)), letter_(shape_), out_(out)
    {
    }

    void paint()
    {
        out_.put(shape_.open);
        startLine();
        letters::forEachCluster(request_.text, [this](const char* begin, const char* end) { cluster(begin, end); });
        out_.put(shape_.close);
    }

private:
    void startLine()
    {
        const std::size_t letters = request_.continuous ? plan_.letters : plan_.lineLetters[line_];
        walk_.reset();
        if (letters != 0)
            walk_.emplace(ramp::placeStops(request_.stops, letters), letters, request_.space);
        afterSpace_ = true;
    }

    void cluster(const char* begin, const char* end)
    {
        if (letters::isLineBreak(begin)) {
            letter_.lineBreak(out_, begin, end);
            ++line_;
            if (!request_.continuous)
                startLine();
            else
                afterSpace_ = true;
            return;
        }
        const TColor colour = walk_->next();
        const bool space = end - begin == 1 && *begin == ' ';
        if (space)
            letter_.space(out_, afterSpace_);
        else
            letter_.letter(out_, colour, begin, end);
        afterSpace_ = space;
    }

    const GradientRequest& request_;
    const letters::TextPlan& plan_;
    writer::Shape shape_;
    writer::LetterWriter letter_;
    writer::Output& out_;
    std::size_t line_ = 0;
    std::optional<ramp::ColourWalk> walk_;
    bool afterSpace_ = true;
};

std::size_t paint(const GradientRequest& r, const letters::TextPlan& plan, writer::Output& out)
{
    Painter(r, plan, out).paint();
    return out.finish();
}

} // namespace

GradientFailure::GradientFailure(const GradientError& error)
    : std::invalid_argument("The gradient request is refused"), error_(error)
{
}

std::optional<GradientError> checkGradient(const GradientRequest& request)
{
    auto planned = plan(request);
    if (const auto* error = std::get_if<GradientError>(&planned))
        return *error;
    return std::nullopt;
}

std::size_t gradientSize(const GradientRequest& request)
{
    const letters::TextPlan plan = planOrThrow(request);
    writer::Output counter;
    return paint(request, plan, counter);
}

std::size_t writeGradient(const GradientRequest& request, std::span<char> out)
{
    const letters::TextPlan plan = planOrThrow(request);
    writer::Output counter;
    const std::size_t size = paint(request, plan, counter);
    if (size > out.size())
        throw std::length_error("The destination is shorter than the gradient");
    writer::Output direct(out);
    return paint(request, plan, direct);
}

std::string gradientText(const GradientRequest& request)
{
    const letters::TextPlan plan = planOrThrow(request);
    writer::Output counter;
    std::string text(paint(request, plan, counter), '\0');
    writer::Output direct(text);
    paint(request, plan, direct);
    return text;
}

void writeGradient(const GradientRequest& request, const std::function<void(std::string_view)>& sink)
{
    const letters::TextPlan plan = planOrThrow(request);
    writer::Output pieces(sink);
    paint(request, plan, pieces);
}

} // namespace ombrix
