// SPDX-License-Identifier: MIT
#include "core/generator.h"

#include "core/cp1251.h"
#include "core/writer/line_targets.h"
#include "core/writer/result_string.h"
#include "core/writer/segment_lines.h"

#include <cstring>

namespace ombrix {
namespace {

using writer::segmentSize;
using writer::writeSegment;

// The template read in the form's encoding, so that its own text comes out in it too.
ColourTemplate templateFor(std::string_view colorFmt, CodeForm form)
{
    // Throws std::invalid_argument for a template that ColourTemplate refuses. The converted
    // string is a temporary that ends with this statement, so the template has to keep its literal
    // text itself, which it does in literals_.
    return form.utf8 ? ColourTemplate(cp1251ToUtf8(colorFmt)) : ColourTemplate(colorFmt);
}

// The sum gives both the room to allocate and the bound that writeInto() sets, so both calls must
// get the same segments, template and form.
std::size_t sizeOf(const std::vector<Segment>& segments, const ColourTemplate& format, CodeForm form)
{
    std::size_t size = 0;
    for (const Segment& segment : segments)
        size += segmentSize(segment, format, form);
    return size;
}

// Every segment written once, straight into [out, out + size).
char* writeInto(char* out, std::size_t size, const std::vector<Segment>& segments, const ColourTemplate& format,
                CodeForm form)
{
    writer::DirectLines target(out, out + size);
    for (const Segment& segment : segments)
        writeSegment(segment, format, form, target);
    return target.end();
}

} // namespace

// The position counts letters from 1. With ten letters and position 4, the first segment holds
// letters 1 to 4 and the second letters 4 to 10 with its first left out: 4 + 6 lines, one for each
// letter.
std::vector<Segment> splitSegments(const GeneratorInput& input)
{
    const std::string_view text = input.text;
    const auto position = static_cast<std::size_t>(input.position);
    if (!input.threeColour)
        return {{text, input.start, input.end, 0}};
    // A first segment of one letter would be too short for a ramp, so the whole text runs from the
    // middle colour to the end colour.
    if (input.position <= 1)
        return {{text, input.middle, input.end, 0}};
    // With the middle on the last letter, nothing would follow it. Past this test the position is
    // at least 2 and below the text's size, so each of the two segments holds two letters or more.
    if (input.position >= input.maximum || position >= text.size())
        return {{text, input.start, input.middle, 0}};
    // The middle letter ends the first segment and, left out, starts the second.
    return {{text.substr(0, position), input.start, input.middle, 0},
            {text.substr(position - 1), input.middle, input.end, 1}};
}

void HTMLize(std::string& code, const Segment& segment, const ColourTemplate& colorFmt)
{
    const std::size_t before = code.size();
    const std::size_t size = segmentSize(segment, colorFmt, {});
    // Growing the string may move its memory, so the address is taken afterwards from the old
    // length, and the segment's text must not view `code`.
    code.resize(before + size);
    writeInto(code.data() + before, size, {segment}, colorFmt, {});
}

std::size_t codeSize(const GeneratorInput& input, std::string_view colorFmt)
{
    return codeSize(input, colorFmt, CodeForm{});
}

char* writeCode(char* out, const GeneratorInput& input, std::string_view colorFmt)
{
    return writeCode(out, input, colorFmt, CodeForm{});
}

std::size_t codeSize(const GeneratorInput& input, std::string_view colorFmt, CodeForm form)
{
    return sizeOf(splitSegments(input), templateFor(colorFmt, form), form);
}

char* writeCode(char* out, const GeneratorInput& input, std::string_view colorFmt, CodeForm form)
{
    const ColourTemplate format = templateFor(colorFmt, form);
    const std::vector<Segment> segments = splitSegments(input);
    // The size is worked out again here; the room at `out` is the caller's promise and is not
    // checked.
    return writeInto(out, sizeOf(segments, format, form), segments, format, form);
}

void writeCode(const GeneratorInput& input, std::string_view colorFmt, CodeForm form,
               const std::function<void(std::string_view)>& sink)
{
    // Read before anything is handed over, so a refused template throws with the sink still
    // untouched.
    const ColourTemplate format = templateFor(colorFmt, form);
    auto hand = [&sink](const char* bytes, std::size_t size) {
        if (size != 0)
            sink(std::string_view(bytes, size));
    };
    writer::Chunks<decltype(hand)> chunks(hand);
    for (const Segment& segment : splitSegments(input))
        writeSegment(segment, format, form, chunks);
}

std::string generateCode(const GeneratorInput& input, std::string_view colorFmt, CodeForm form, std::string_view open,
                         std::string_view close, std::string reuse)
{
    const ColourTemplate format = templateFor(colorFmt, form);
    const std::vector<Segment> segments = splitSegments(input);
    const std::size_t size = sizeOf(segments, format, form);
    return writer::filledString(open.size() + size + close.size(), [&](char* out) {
        std::memcpy(out, open.data(), open.size());
        // The returned end, not a computed offset, is where `close` goes.
        char* end = writeInto(out + open.size(), size, segments, format, form);
        std::memcpy(end, close.data(), close.size());
    }, std::move(reuse));
}

std::string generateCode(const GeneratorInput& input, std::string_view colorFmt)
{
    const ColourTemplate format(colorFmt);
    const std::vector<Segment> segments = splitSegments(input);
    const std::size_t size = sizeOf(segments, format, {});
    return writer::filledString(size, [&](char* out) { writeInto(out, size, segments, format, {}); });
}

} // namespace ombrix
