// SPDX-License-Identifier: MIT
#pragma once

// The window's code lines of one segment, written into a line target (see line_targets.h) by
// the fastest writer that the template allows: fixed copies with every position's digits at
// hand for a short segment, fixed copies walking from change to change for a long one, the
// general template interpreter for any other template.

#include "core/colour_template.h"
#include "core/generator.h"
#include "core/ramp/colour_ramp.h"
#include "core/ramp/short_ramp_digits.h"
#include "core/writer/fixed_lines.h"
#include "core/writer/line_sizes.h"
#include "core/writer/line_targets.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace ombrix::writer {

// A long segment, whose channels change at most every few letters: walk from change to change.
template <std::size_t W, class Target>
void writeByChanges(const Segment& segment, const ColourRamp& ramp, FixedLines<W>& lines,
                    const CodePageLetters& table, Target& target)
{
    const auto* text = reinterpret_cast<const unsigned char*>(segment.letters.data());
    const auto end = static_cast<std::int64_t>(segment.letters.size());
    std::array<ChannelChange, 3> next{};
    for (int c = 0; c < 3; ++c) {
        const int value = ramp.value(c, segment.skip);
        lines.setColour(c, value);
        next[c] = ramp.nextChange(c, segment.skip, value);
    }
    std::int64_t nextAny = std::min({next[0].position, next[1].position, next[2].position});
    const bool blankAsPlain = lines.blankEndsFirst();
    for (std::int64_t first = segment.skip; first < end;) {
        std::int64_t count = end - first;
        char* at = target.begin(count, lines.longestLine());
        const std::int64_t last = first + count;
        for (std::int64_t i = first; i < last; ++i) {
            if (i == nextAny) {
                for (int c = 0; c < 3; ++c) {
                    if (next[c].position == i) {
                        lines.setColour(c, next[c].value);
                        next[c] = ramp.nextChange(c, i, next[c].value);
                    }
                }
                nextAny = std::min({next[0].position, next[1].position, next[2].position});
            }
            const unsigned char letter = text[i];
            const auto kind = table.kind[letter];
            if (blankAsPlain && kind != CodePageLetters::Entity)
                at = lines.writePlainOrBlank(at, letter, kind == CodePageLetters::Space);
            else
                at = lines.write(at, letter, table);
        }
        target.flush(at);
        first = last;
    }
}

// A short segment: every letter's digits from the filled runs. A blank's line has no digits:
// they go just past its end, where the next line overwrites them, and where the layout allows
// a blank is written as a plain letter is, without a branch between the two.
template <std::size_t W, class Target>
void writeShort(const Segment& segment, const ColourRamp& ramp, const FixedLines<W>& shared,
                const CodePageLetters& table, Target& target)
{
    // A copy of our own, which the stores through char pointers cannot alias, so that the
    // compiler keeps the line and its lengths in registers.
    const FixedLines<W> lines = shared;
    const bool blankAsPlain = lines.blankEndsFirst();
    const auto* text = reinterpret_cast<const unsigned char*>(segment.letters.data());
    const auto end = static_cast<std::int64_t>(segment.letters.size());
    const ramp::ShortRampDigits digits(ramp);
    for (std::int64_t first = segment.skip; first < end;) {
        std::int64_t count = end - first;
        char* at = target.begin(count, lines.longestLine());
        const std::int64_t last = first + count;
        for (std::int64_t i = first; i < last; ++i) {
            const unsigned char letter = text[i];
            const auto kind = table.kind[letter];
            char* const line = at;
            if (blankAsPlain && kind != CodePageLetters::Entity) {
                at = lines.writePlainOrBlank(at, letter, kind == CodePageLetters::Space);
                digits.write(lines.digitsOf(line), i);
                continue;
            }
            at = lines.write(at, letter, table);
            digits.write(kind == CodePageLetters::Space ? at : lines.digitsOf(line), i);
        }
        target.flush(at);
        first = last;
    }
}

template <std::size_t W, class Target>
void writeFixed(const Segment& segment, const ColourTemplate::FixedLayout& layout, CodeForm form, Target& target)
{
    if (segment.letters.size() < 2 || segment.skip >= segment.letters.size())
        return;
    const ColourRamp ramp(segment.start, segment.end, static_cast<std::int64_t>(segment.letters.size() - 1));
    FixedLines<W> lines(layout, form);
    const CodePageLetters& table = CodePageLetters::get(form.utf8);
    if (ramp.span() < ColourRamp::exactLimit)
        writeShort(segment, ramp, lines, table, target);
    else
        writeByChanges(segment, ramp, lines, table, target);
}

// Any other template: the general interpreter, one letter at a time.
template <class Target>
void writeGeneral(const Segment& segment, const ColourTemplate& colorFmt, CodeForm form, Target& target)
{
    const std::string_view letters = segment.letters;
    if (letters.size() < 2)
        return;
    const ColourRamp ramp(segment.start, segment.end, static_cast<std::int64_t>(letters.size() - 1));
    const std::size_t longestLine = std::max(spaceLine.size(), colorFmt.longest(longestEntity) + 2);
    const CodePageLetters& table = CodePageLetters::get(form.utf8);
    const std::string_view space = spaceLineOf(form);
    const std::string_view ending = form.lineEnds ? lineEnd : std::string_view();
    const auto end = static_cast<std::int64_t>(letters.size());
    // A template longer than a chunk goes a line at a time through a buffer of its own.
    std::string wide(longestLine > chunkCapacity ? longestLine : 0, '\0');
    for (std::int64_t first = segment.skip; first < end;) {
        std::int64_t count = end - first;
        char* const start = wide.empty() ? target.begin(count, longestLine) : wide.data();
        count = wide.empty() ? count : 1;
        char* at = start;
        for (std::int64_t i = first; i < first + count; ++i) {
            const auto letter = static_cast<unsigned char>(letters[static_cast<std::size_t>(i)]);
            if (letter == ' ') {
                at = std::copy(space.begin(), space.end(), at);
                continue;
            }
            at = colorFmt.write(at, ramp.red(i), ramp.green(i), ramp.blue(i), table.text(letter));
            at = std::copy(ending.begin(), ending.end(), at);
        }
        if (wide.empty())
            target.flush(at);
        else
            target.put(start, static_cast<std::size_t>(at - start));
        first += count;
    }
}

/** Writes one segment with the fastest writer that the template allows. */
template <class Target>
void writeSegment(const Segment& segment, const ColourTemplate& colorFmt, CodeForm form, Target& target)
{
    const std::optional<ColourTemplate::FixedLayout> layout = colorFmt.fixedLayout();
    if (layout && FixedLines<32>::fits(*layout))
        writeFixed<32>(segment, *layout, form, target);
    else if (layout && FixedLines<64>::fits(*layout))
        writeFixed<64>(segment, *layout, form, target);
    else
        writeGeneral(segment, colorFmt, form, target);
}

/** Exactly what writeSegment() writes for the segment. */
inline std::size_t segmentSize(const Segment& segment, const ColourTemplate& colorFmt, CodeForm form)
{
    const std::optional<ColourTemplate::FixedLayout> layout = colorFmt.fixedLayout();
    if (layout && FixedLines<64>::fits(*layout))
        return fixedSize(segment, FixedLines<64>(*layout, form), form);
    std::size_t size = 0;
    auto count = [&size](const char*, std::size_t bytes) { size += bytes; };
    Chunks<decltype(count)> counted(count);
    writeGeneral(segment, colorFmt, form, counted);
    return size;
}

} // namespace ombrix::writer
