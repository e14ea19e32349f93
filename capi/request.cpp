// SPDX-License-Identifier: MIT
#include "capi/request.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace ombrix::capi {
namespace {

constexpr unsigned styleFlags = OMBRIX_BOLD | OMBRIX_ITALIC | OMBRIX_UNDERLINE | OMBRIX_STRIKETHROUGH;
// Together the seven flags fill the low seven bits, 127. validValues() refuses any bit outside
// them, so a new flag must be added here before a caller can use it.
constexpr unsigned allFlags = styleFlags | OMBRIX_CONTINUOUS | OMBRIX_LINES | OMBRIX_WINDOWS_1251;

// A pointer with a length may be null only when the length is 0.
bool viewable(const void* pointer, std::size_t length)
{
    return pointer != nullptr || length == 0;
}

// An empty range counts as zeros, so settings of exactly the known size pass readSettings().
bool zeros(const unsigned char* bytes, std::size_t count)
{
    return std::all_of(bytes, bytes + count, [](unsigned char b) { return b == 0; });
}

// The ranges are checked here because coreRequest() casts the numbers to the core's enums without
// looking again. Flags of 130 leave bit 128 after the mask and are refused. Null stops with a
// count of 0 pass: their number is for the core to judge.
bool validValues(const ombrix_settings& s)
{
    return s.markup >= OMBRIX_HTML && s.markup <= OMBRIX_TEMPLATE && s.space >= OMBRIX_RGB && s.space <= OMBRIX_OKLCH
        && (s.flags & ~allFlags) == 0 && viewable(s.stops, s.stop_count)
        && viewable(s.template_utf8, s.template_length);
}

// The shifts leave the higher channels in place: 0x112233 gives 0x11, 0x1122 and 0x112233, so the
// channel meant is the low byte of each argument.
TColor coreColour(std::uint32_t rrggbb)
{
    return rgb(static_cast<int>(rrggbb >> 16), static_cast<int>(rrggbb >> 8), static_cast<int>(rrggbb));
}

unsigned styleFlag(GradientStyle style)
{
    switch (style) {
    case GradientStyle::bold: return OMBRIX_BOLD;
    case GradientStyle::italic: return OMBRIX_ITALIC;
    case GradientStyle::underline: return OMBRIX_UNDERLINE;
    case GradientStyle::strikethrough: break;
    }
    return OMBRIX_STRIKETHROUGH;
}

// Takes exactly one flag: 0, or a combination such as 3 (bold with italic), gives nothing, and
// coreError() then gives nothing too.
std::optional<GradientStyle> coreStyle(unsigned flag)
{
    switch (flag) {
    case OMBRIX_BOLD: return GradientStyle::bold;
    case OMBRIX_ITALIC: return GradientStyle::italic;
    case OMBRIX_UNDERLINE: return GradientStyle::underline;
    case OMBRIX_STRIKETHROUGH: return GradientStyle::strikethrough;
    default: return std::nullopt;
    }
}

// Which C field holds the core's `position` for each problem.
enum class Place { none, letter, character, byte };

// Both cError() and coreError() ask here, so a position is read back from the field it was written
// to. A problem left to the default has its position dropped.
Place placeOf(GradientProblem problem)
{
    switch (problem) {
    case GradientProblem::pinOutOfRange:
    case GradientProblem::pinsNotIncreasing: return Place::letter;
    case GradientProblem::controlCharacter:
    case GradientProblem::lineBreakUnsupported:
    case GradientProblem::notInCodePage:
    case GradientProblem::sectionSign: return Place::character;
    case GradientProblem::invalidUtf8: return Place::byte;
    default: return Place::none;
    }
}

bool namesStop(GradientProblem problem)
{
    return problem == GradientProblem::pinOutOfRange || problem == GradientProblem::pinsNotIncreasing;
}

bool namesStyle(GradientProblem problem)
{
    return problem == GradientProblem::styleUnsupported || problem == GradientProblem::stylesWithCodeLines;
}

// The C numbers are the interface's own, fixed whatever order the core's problems take.
constexpr std::pair<GradientProblem, int> problems[] = {
    {GradientProblem::tooFewStops, OMBRIX_TOO_FEW_STOPS},
    {GradientProblem::tooManyStops, OMBRIX_TOO_MANY_STOPS},
    {GradientProblem::pinOutOfRange, OMBRIX_PIN_OUT_OF_RANGE},
    {GradientProblem::pinsNotIncreasing, OMBRIX_PINS_NOT_INCREASING},
    {GradientProblem::styleUnsupported, OMBRIX_STYLE_UNSUPPORTED},
    {GradientProblem::controlCharacter, OMBRIX_CONTROL_CHARACTER},
    {GradientProblem::lineBreakUnsupported, OMBRIX_LINE_BREAK_UNSUPPORTED},
    {GradientProblem::invalidUtf8, OMBRIX_INVALID_UTF8},
    {GradientProblem::notInCodePage, OMBRIX_NOT_IN_CODE_PAGE},
    {GradientProblem::badTemplate, OMBRIX_BAD_TEMPLATE},
    {GradientProblem::textTooShort, OMBRIX_TEXT_TOO_SHORT},
    {GradientProblem::encodingUnsupported, OMBRIX_ENCODING_UNSUPPORTED},
    {GradientProblem::codeLinesUnsupported, OMBRIX_LINES_UNSUPPORTED},
    {GradientProblem::stylesWithCodeLines, OMBRIX_STYLES_WITH_LINES},
    {GradientProblem::continuousUnsupported, OMBRIX_CONTINUOUS_UNSUPPORTED},
    {GradientProblem::sectionSign, OMBRIX_SECTION_SIGN},
};

// A problem the table does not know yet is a fault of this library, never a wrong number.
int cProblem(GradientProblem problem)
{
    for (const auto& [core, c] : problems) {
        if (core == problem)
            return c;
    }
    return OMBRIX_INTERNAL_ERROR;
}

// The table read the other way. OMBRIX_OK and the interface's own numbers from 100 up are not in
// it and give nothing; messageOf() then takes its words from interfaceMessage().
std::optional<GradientProblem> coreProblem(int problem)
{
    for (const auto& [core, c] : problems) {
        if (c == problem)
            return core;
    }
    return std::nullopt;
}

} // namespace

// The pointer returned is to `known`, not to the caller's struct, and lasts only as long as
// `known` does. The values checked are thus the very ones used later.
const ombrix_settings* readSettings(const ombrix_settings* given, ombrix_settings& known)
{
    // The size must cover the whole struct before anything past it is read; this also keeps the
    // subtraction below from wrapping round.
    if (given == nullptr || given->size < sizeof(ombrix_settings))
        return nullptr;
    // Fields of a later version that this one does not know must be left at their defaults.
    const auto* bytes = reinterpret_cast<const unsigned char*>(given);
    if (!zeros(bytes + sizeof(ombrix_settings), given->size - sizeof(ombrix_settings)))
        return nullptr;
    std::memcpy(&known, given, sizeof known);
    return validValues(known) ? &known : nullptr;
}

std::vector<Stop> coreStops(const ombrix_settings& s)
{
    std::vector<Stop> stops;
    // Bounded by the limit and not by the caller's count, so that a huge stop_count does not ask
    // for a huge allocation.
    stops.reserve(std::min(s.stop_count, maxStops + 1));
    for (std::size_t k = 0; k < s.stop_count; ++k) {
        if (stops.size() > maxStops)
            break;  // the core refuses these by their count alone; it needs no more of them
        const ombrix_stop& stop = s.stops[k];
        // Letter 0 means unpinned in C and becomes an empty optional; letter 5 stays 5, as both
        // sides count letters from 1.
        stops.push_back({coreColour(stop.colour), stop.letter == 0 ? std::nullopt : std::optional(stop.letter)});
    }
    return stops;
}

std::optional<GradientRequest> coreRequest(std::string_view text, const ombrix_settings* given, std::vector<Stop>& stops)
{
    ombrix_settings known{};
    const ombrix_settings* s = readSettings(given, known);
    if (s == nullptr)
        return std::nullopt;
    // The stops go into the caller's vector because everything local here ends with the call; that
    // vector must outlive the request. When the settings are refused above, it is left as it was.
    stops = coreStops(*s);
    GradientRequest r;
    r.text = text;
    r.stops = stops;
    // The casts carry the C numbers over as they are, so RampSpace and Markup must number their
    // values as the OMBRIX_ constants do.
    r.space = static_cast<RampSpace>(s->space);
    r.markup = static_cast<Markup>(s->markup);
    if (r.markup == Markup::custom)
        r.customTemplate = std::string_view(s->template_utf8 ? s->template_utf8 : "", s->template_length);
    r.styles = {(s->flags & OMBRIX_BOLD) != 0, (s->flags & OMBRIX_ITALIC) != 0, (s->flags & OMBRIX_UNDERLINE) != 0,
                (s->flags & OMBRIX_STRIKETHROUGH) != 0};
    r.continuous = (s->flags & OMBRIX_CONTINUOUS) != 0;
    r.codeLines = (s->flags & OMBRIX_LINES) != 0;
    r.encoding = (s->flags & OMBRIX_WINDOWS_1251) != 0 ? OutputEncoding::windows1251 : OutputEncoding::utf8;
    return r;
}

ombrix_error cError(const GradientError& e)
{
    ombrix_error c{};
    c.size = sizeof c;
    c.problem = cProblem(e.problem);
    // The core counts stops from 0 and C from 1: stop 0 becomes 1, which leaves 0 in C to mean
    // that no stop is named.
    if (namesStop(e.problem))
        c.stop = e.stop + 1;
    switch (placeOf(e.problem)) {
    case Place::letter: c.letter = e.position; break;
    case Place::character: c.character = e.position; break;
    case Place::byte: c.byte = e.position; break;
    case Place::none: break;
    }
    c.line = e.line;
    c.count = e.count;
    c.limit = e.limit;
    c.code_point = e.character;
    if (namesStyle(e.problem))
        c.style = styleFlag(e.style);
    return c;
}

std::optional<GradientError> coreError(const ombrix_error& c)
{
    const std::optional<GradientProblem> problem = coreProblem(c.problem);
    if (!problem)
        return std::nullopt;
    GradientError e;
    e.problem = *problem;
    if (namesStop(e.problem)) {
        // A problem that concerns a stop must name one; without this check 0 - 1 would wrap to the
        // largest size_t.
        if (c.stop == 0)
            return std::nullopt;
        e.stop = c.stop - 1;
    }
    switch (placeOf(e.problem)) {
    case Place::letter: e.position = c.letter; break;
    case Place::character: e.position = c.character; break;
    case Place::byte: e.position = c.byte; break;
    case Place::none: break;
    }
    e.line = c.line;
    e.count = c.count;
    e.limit = c.limit;
    e.character = c.code_point;
    if (namesStyle(e.problem)) {
        const std::optional<GradientStyle> style = coreStyle(c.style);
        if (!style)
            return std::nullopt;
        e.style = *style;
    }
    return e;
}

void report(ombrix_error* out, const ombrix_error& error)
{
    if (out == nullptr || out->size <= sizeof out->size)
        return;
    // The caller's `size` is kept: copying starts after it and ends with the shorter struct. With
    // an 8-byte size_t and a size of 16, 8 bytes are written, `problem` among them; a longer
    // struct keeps its further bytes as they were.
    const std::size_t size = out->size;
    std::memcpy(reinterpret_cast<unsigned char*>(out) + sizeof size,
                reinterpret_cast<const unsigned char*>(&error) + sizeof size,
                std::min(size, sizeof error) - sizeof size);
}

} // namespace ombrix::capi
