// SPDX-License-Identifier: MIT
#include "core/gradient.h"

#include "core/cp1251.h"
#include "core/gradient_general.h"
#include "core/window_job.h"
#include "core/letters/cluster_record.h"
#include "core/letters/text_plan.h"
#include "core/ramp/colour_walk.h"
#include "core/ramp/stops.h"
#include "core/writer/letter_writer.h"
#include "core/writer/markup.h"
#include "core/writer/output.h"
#include "core/writer/result_string.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>
#include <variant>

namespace ombrix {
namespace {

// These two markups alone may be written in Windows-1251 or as code lines, and survey() allows no
// line breaks in their text.
bool isWindowMarkup(Markup m) { return m == Markup::html || m == Markup::bbcode; }

// Minecraft reads a § as the start of a formatting code in each of these, and none has an escape for it.
bool isMinecraftMarkup(Markup m)
{
    return m == Markup::minimessage || m == Markup::ampersand || m == Markup::bukkit || m == Markup::section
        || m == Markup::json;
}

// Pins that do not increase are wrong whatever the text, so they are named before it, as
// ombrix-code's reading of --stops names them item by item, before the count's limit. A pin
// at the most that size_t holds lies beyond every text (where size_t is 32 bits wide, larger
// pins are held so) and is left to the check against the text.
std::optional<GradientError> checkPinOrder(const GradientRequest& r)
{
    constexpr std::size_t beyondEveryText = std::numeric_limits<std::size_t>::max();
    std::optional<std::size_t> last;
    const std::size_t read = std::min(r.stops.size(), maxStops + 1);
    for (std::size_t k = 0; k < read; ++k) {
        const std::optional<std::size_t> pin = r.stops[k].letter;
        if (pin == beyondEveryText)
            continue;
        if (pin && last && *pin <= *last)
            return GradientError{.problem = GradientProblem::pinsNotIncreasing, .stop = k, .position = *pin};
        last = pin ? pin : last;
    }
    return std::nullopt;
}

std::optional<GradientError> checkStopCount(const GradientRequest& r)
{
    if (std::optional<GradientError> error = checkPinOrder(r))
        return error;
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
    if (r.continuous && isWindowMarkup(r.markup))
        return GradientError{.problem = GradientProblem::continuousUnsupported};
    for (const auto& [asked, style] : styles) {
        if (asked && r.codeLines)
            return GradientError{.problem = GradientProblem::stylesWithCodeLines, .style = style};
    }
    if (r.markup == Markup::custom) {
        const std::optional<ColourTemplate> read = ColourTemplate::read(r.customTemplate);
        if (!read || !read->takesEveryArgument())
            return GradientError{.problem = GradientProblem::badTemplate};
    }
    return std::nullopt;
}

std::optional<GradientError> checkPlan(const GradientRequest& r, const letters::TextPlan& plan)
{
    // Every stop needs a letter of its own in the text, and a gradient two letters at least.
    const std::size_t needed = std::max<std::size_t>(2, r.stops.size());
    if (plan.letters < needed)
        return GradientError{.problem = GradientProblem::textTooShort, .count = plan.letters, .limit = needed};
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

// Every letter of the text in its colour, and every line break, through the writer: written
// to the output, or only measured.
template <bool measure>
class Painter {
public:
    /** Without a plan, only measuring a markup whose letters' sizes need no colours. */
    Painter(const GradientRequest& r, const letters::TextPlan* plan, const writer::Shape& shape, writer::Output* out)
        : request_(r), plan_(plan), shape_(shape), letter_(shape), out_(out),
          needColours_(!measure || letter_.colourSized()), textEnd_(r.text.data() + r.text.size())
    {
        put(shape_.open);
        startLine();
    }

    std::size_t paint(const letters::ClusterRecord& cuts)
    {
        cuts.replay([this](const char* begin, const char* end) { cluster(begin, end); },
                    [this](const char* begin, const char* end) { run(begin, end); });
        put(shape_.close);
        return size_;
    }

private:
    [[gnu::always_inline]] void cluster(const char* begin, const char* end)
    {
        if (letters::isLineBreak(begin))
            return lineBreak(begin, end);
        const TColor colour = needColours_ ? walk_->next() : 0;
        if (end - begin == 1 && *begin == ' ') {
            put(letter_.space(afterSpace_ || atLineEnd(end)));
            afterSpace_ = true;
            return;
        }
        afterSpace_ = false;
        if constexpr (measure) {
            size_ += letter_.letterSize(colour, begin, end);
        } else {
            char* at = out_->room(letter_.room(static_cast<std::size_t>(end - begin)));
            if (!hasLayout_) {
                out_->done(letter_.letter(at, colour, begin, end, textEnd_));
                return;
            }
            if (!headFilled_ || colour != colourHead_.colour) {
                letter_.fillHead(colourHead_, colour);
                headFilled_ = true;
            }
            out_->done(letter_.letterAfterHead(at, colourHead_, begin, end, textEnd_));
        }
    }

    /** A run of letters of one character each, none a line break. */
    void run(const char* begin, const char* end)
    {
        if constexpr (measure) {
            measureRun(begin, end);
        } else if (const std::optional<Layout> layout = letter_.layout()) {
            // The layout is chosen once for the run, so that the loop over its letters is compiled
            // for one layout and does not test it at each letter.
            switch (*layout) {
            case Layout::hex: return writeRun<Layout::hex>(begin, end);
            case Layout::pairs: return writeRun<Layout::pairs>(begin, end);
            case Layout::decimal: return writeRun<Layout::decimal>(begin, end);
            }
        } else {
            for (const char* p = begin; p != end; p += letters::sequenceLength(*p))
                cluster(p, p + letters::sequenceLength(*p));
        }
    }

    // Whether a line ends at `p`: a blank there would be dropped by HTML unless written as a run's.
    bool atLineEnd(const char* p) const { return p == textEnd_ || letters::isLineBreak(p); }

    void measureRun(const char* begin, const char* end)
    {
        // Counted in bulk where a run is long enough to pay for it (a text of one script).
        if (!needColours_ && end - begin >= 64) {
            const std::optional<std::size_t> size = letter_.runSize(begin, end, textEnd_, afterSpace_, atLineEnd(end));
            if (size) {
                size_ += *size;
                afterSpace_ = end[-1] == ' ';
                return;
            }
        }
        const std::size_t space = letter_.space(false).size();
        const std::size_t spaceRun = letter_.space(true).size();
        for (const char* p = begin; p != end;) {
            const TColor colour = needColours_ ? walk_->next() : 0;
            if (*p == ' ') {
                size_ += afterSpace_ || atLineEnd(p + 1) ? spaceRun : space;
                afterSpace_ = true;
                ++p;
                continue;
            }
            afterSpace_ = false;
            const unsigned length = letters::sequenceLength(*p);
            const std::size_t known = needColours_ ? 0 : letter_.characterLetterSize(*p);
            size_ += known != 0 ? known : letter_.letterSize(colour, p, p + length);
            p += length;
        }
    }

    // The letters a few dozen at a time into room asked for once (as many as the bytes at most).
    using Layout = writer::LetterWriter::Layout;

    template <Layout layout>
    void writeRun(const char* begin, const char* end)
    {
        // Picks the copy size as a compile-time constant for the whole run, for the same reason as
        // the layout.
        if (letter_.narrowPieces())
            writeRun<layout, writer::LetterWriter::narrow>(begin, end);
        else
            writeRun<layout, writer::LetterWriter::width>(begin, end);
    }

    template <Layout layout, std::size_t copy>
    void writeRun(const char* begin, const char* end)
    {
        constexpr std::ptrdiff_t chunk = 64;
        const std::string_view space = letter_.space(false);
        const std::string_view spaceRun = letter_.space(true);
        ramp::ColourWalk& walk = *walk_;
        writer::LetterWriter::ColourHead& head = colourHead_;
        if (!headFilled_) {  // for some colour, so that the head's colour always names its bytes
            letter_.template fillHead<layout>(head, 0);
            headFilled_ = true;
        }
        for (const char* p = begin; p != end;) {
            // Near the end of the destination or of the sink's piece, fewer letters at a time,
            // and the last few each through the output's own room.
            std::ptrdiff_t bytes = std::min(chunk, end - p);
            while (bytes > 1 && !out_->hasRoom(letter_.runRoom(static_cast<std::size_t>(bytes))))
                bytes /= 2;
            const std::size_t need = letter_.runRoom(static_cast<std::size_t>(bytes));
            if (!out_->hasRoom(need)) {
                const unsigned length = letters::sequenceLength(*p);
                cluster(p, p + length);
                p += length;
                continue;
            }
            const char* const stop = p + bytes;
            char* at = out_->room(need);
            while (p < stop) {
                const TColor colour = walk.next();
                if (*p == ' ') {
                    const std::string_view text = afterSpace_ || atLineEnd(p + 1) ? spaceRun : space;
                    std::memcpy(at, text.data(), text.size());
                    at += text.size();
                    afterSpace_ = true;
                    ++p;
                    continue;
                }
                afterSpace_ = false;
                const unsigned length = letters::sequenceLength(*p);
                if (!letter_.plainLead(*p)) {
                    at = letter_.letter(at, colour, p, p + length, p + length);
                } else {
                    // A long ramp keeps each colour for many letters: its head is written once.
                    if (colour != head.colour)
                        letter_.template fillHead<layout>(head, colour);
                    at = letter_.template characterAfterHead<copy>(at, head, p, length, textEnd_ - p >= 4);
                }
                p += length;
            }
            out_->done(at);
        }
    }

    void put(std::string_view text)
    {
        if constexpr (measure)
            size_ += text.size();
        else
            out_->put(text);
    }

    void startLine()
    {
        // The start of a line counts as following a space, so a leading space gets the same form
        // as a repeated one.
        afterSpace_ = true;
        walk_.reset();
        // This return must come before plan_ is read: while the text is still being planned, the
        // measuring painter has no plan and plan_ is null.
        if (!needColours_)
            return;
        // After the last line break line_ names the line that follows it, so the plan must hold an
        // entry for that line even when it is empty.
        const std::size_t letters = request_.continuous ? plan_->letters : plan_->lineLetters[line_];
        // A line without letters leaves walk_ empty, which is harmless because next() is called
        // only for a letter.
        if (letters != 0)
            walk_.emplace(ramp::placeStops(request_.stops, letters), letters, request_.space);
    }

    void lineBreak(const char* begin, const char* end)
    {
        if constexpr (measure) {
            size_ += letter_.lineBreakSize(begin, end);
        } else {
            char* at = out_->room(letter_.lineBreakSize(begin, end));
            out_->done(letter_.lineBreak(at, begin, end));
        }
        // The number moves on first, because startLine() looks up the letters of the new line by
        // it.
        ++line_;
        if (!request_.continuous)
            startLine();
        // startLine() has set this already, except in a continuous gradient, where the colours run
        // on across the break but the spaces begin afresh.
        afterSpace_ = true;
    }

    const GradientRequest& request_;
    const letters::TextPlan* plan_;
    const writer::Shape& shape_;
    writer::LetterWriter letter_;
    writer::Output* out_;
    bool needColours_;
    const char* textEnd_;
    std::size_t line_ = 0;
    std::size_t size_ = 0;
    std::optional<ramp::ColourWalk> walk_;
    bool afterSpace_ = true;
    bool hasLayout_ = letter_.layout().has_value();
    writer::LetterWriter::ColourHead colourHead_;  // of the last letter written in a layout
    bool headFilled_ = false;
};

// The text checked and planned, and its clusters as they were cut.
struct Survey {
    letters::TextPlan plan;
    letters::ClusterRecord cuts;
};

// Reads the text once: checks it, counts its letters and, when `keepCuts`, records its clusters
// for the writing.
std::variant<Survey, GradientError> survey(const GradientRequest& r, bool keepCuts)
{
    const letters::TextRules rules{.lineBreaks = !isWindowMarkup(r.markup),
                                   .windows1251 = r.encoding == OutputEncoding::windows1251,
                                   .sectionSign = !isMinecraftMarkup(r.markup)};
    letters::ClusterRecord cuts(r.text, keepCuts ? letters::ClusterRecord::defaultLimit : 0);
    auto planned = letters::planText(
        r.text, rules, [&cuts](const char* begin, const char* end) { cuts.cluster(begin, end); },
        [&cuts](const char* begin, const char* end) { cuts.run(begin, end); });
    if (auto* error = std::get_if<GradientError>(&planned))
        return *error;
    cuts.finish();
    Survey found{std::get<letters::TextPlan>(std::move(planned)), std::move(cuts)};
    if (std::optional<GradientError> error = checkPlan(r, found.plan))
        return *error;
    return found;
}

std::size_t painted(const GradientRequest& r, const Survey& s, const writer::Shape& shape, writer::Output& out)
{
    Painter<false>(r, &s.plan, shape, &out).paint(s.cuts);
    return out.finish();
}

std::optional<GradientError> checkRequest(const GradientRequest& r)
{
    // The checks that need no look at the text come first, so a bad request is refused before the
    // text is read.
    if (std::optional<GradientError> error = checkStopCount(r))
        return error;
    return checkMarkup(r);
}

// A request that can be written, ready for its path: the window's writer, or the general one
// with the text checked and planned (and, in UTF-8, read from the code page if it came in it).
struct Prepared {
    std::optional<WindowJob> window;
    std::unique_ptr<const std::string> utf8;  // on the heap, so that `general` views it wherever this moves
    GradientRequest general;
    writer::Shape shape;
    Survey survey;
};

std::variant<Prepared, GradientError> prepareGeneral(const GradientRequest& r, bool keepCuts)
{
    Prepared p;
    p.general = r;
    if (r.textEncoding == CharacterEncoding::windows1251) {
        p.utf8 = std::make_unique<const std::string>(cp1251ToUtf8(r.text));
        p.general.text = *p.utf8;
        p.general.textEncoding = CharacterEncoding::utf8;
    }
    p.shape = writer::shapeOf(p.general);
    auto surveyed = survey(p.general, keepCuts);
    if (auto* error = std::get_if<GradientError>(&surveyed))
        return *error;
    p.survey = std::get<Survey>(std::move(surveyed));
    return p;
}

// `fast`: the window's writer where it can write the request; `keepCuts`: for writing it.
std::variant<Prepared, GradientError> prepare(const GradientRequest& r, bool fast, bool keepCuts = true)
{
    if (std::optional<GradientError> error = checkRequest(r))
        return *error;
    if (std::optional<WindowJob> job = fast ? windowJob(r) : std::nullopt) {
        const std::size_t letters = job->input().text.size();
        if (std::optional<GradientError> error = checkPlan(r, letters::TextPlan{{letters}, letters}))
            return *error;
        Prepared p;
        p.window = std::move(job);
        return p;
    }
    return prepareGeneral(r, keepCuts);
}

std::string generalText(const Prepared& p, std::string reuse = {})
{
    if (writer::LetterWriter::colourSized(p.shape)) {
        // Measuring would take a pass as long as writing: the pieces are gathered instead.
        std::string text;
        const std::function<void(std::string_view)> gather = [&text](std::string_view piece) { text += piece; };
        writer::Output pieces(gather);
        painted(p.general, p.survey, p.shape, pieces);
        return text;
    }
    const std::size_t size = Painter<true>(p.general, &p.survey.plan, p.shape, nullptr).paint(p.survey.cuts);
    return writer::filledString(size, [&](char* bytes) {
        writer::Output direct(std::span<char>(bytes, size));
        painted(p.general, p.survey, p.shape, direct);
    }, std::move(reuse));
}

std::optional<GradientError> write(const GradientRequest& request, bool fast,
                                   const std::function<void(std::string_view)>& sink)
{
    auto prepared = prepare(request, fast);
    if (auto* error = std::get_if<GradientError>(&prepared))
        return *error;
    const Prepared& p = std::get<Prepared>(prepared);
    if (p.window)
        return writeWindow(*p.window, sink), std::nullopt;
    writer::Output pieces(sink);
    painted(p.general, p.survey, p.shape, pieces);
    return std::nullopt;
}

} // namespace

std::optional<GradientError> checkGradientSettings(const GradientRequest& request)
{
    return checkRequest(request);
}

std::optional<GradientError> checkGradient(const GradientRequest& request)
{
    auto prepared = prepare(request, true, false);
    if (auto* error = std::get_if<GradientError>(&prepared))
        return *error;
    return std::nullopt;
}

std::variant<std::string, GradientError> gradientText(const GradientRequest& request, std::string reuse)
{
    auto prepared = prepare(request, true);
    if (auto* error = std::get_if<GradientError>(&prepared))
        return *error;
    const Prepared& p = std::get<Prepared>(prepared);
    return p.window ? windowText(*p.window, std::move(reuse)) : generalText(p, std::move(reuse));
}

std::optional<GradientError> writeGradient(const GradientRequest& request,
                                           const std::function<void(std::string_view)>& sink)
{
    return write(request, true, sink);
}

std::variant<std::string, GradientError> generalGradientText(const GradientRequest& request)
{
    auto prepared = prepare(request, false);
    if (auto* error = std::get_if<GradientError>(&prepared))
        return *error;
    return generalText(std::get<Prepared>(prepared));
}

std::optional<GradientError> writeGeneralGradient(const GradientRequest& request,
                                                  const std::function<void(std::string_view)>& sink)
{
    return write(request, false, sink);
}

} // namespace ombrix
