// SPDX-License-Identifier: MIT
#pragma once

// The window's code lines of one segment, written into a line target (see line_targets.h) by
// the fastest writer that the template allows: for the fixed layout, one line image per letter
// with its digits from a table (filled once for a short segment, a block at a time walking from
// change to change for a long one); the general template interpreter for any other template.

#include "core/colour_template.h"
#include "core/base/code_form.h"
#include "core/ramp/colour_ramp.h"
#include "core/ramp/short_ramp_digits.h"
#include "core/writer/fixed_lines.h"
#include "core/writer/fixed_lines_wide.h"
#include "core/writer/line_sizes.h"
#include "core/writer/line_targets.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace ombrix::writer {

// The lines of positions [first, end), whose digits stand in `digits` at index i - base,
// handed to `run(at, text, count, digits)` a target's room at a time.
template <class Target, class Run>
void writeRuns(const Segment& segment, std::int64_t first, std::int64_t end, std::int64_t base,
               const ramp::RampDigits& digits, std::size_t longestLine, Target& target, const Run& run)
{
    const auto* text = reinterpret_cast<const unsigned char*>(segment.letters.data());
    while (first < end) {
        std::int64_t count = end - first;
        char* at = target.begin(count, longestLine);
        target.flush(run(at, text + first, count, digits.data() + (first - base)));
        first += count;
    }
}

// The same by the widest line writer that the processor has.
template <std::size_t W, class Target>
void writeLines(const Segment& segment, std::int64_t first, std::int64_t end, std::int64_t base,
                const ramp::RampDigits& digits, const FixedLines<W>& shared, const CodePageLetters& table,
                Target& target)
{
    // A copy of our own, which the stores through char pointers cannot alias, so that the
    // compiler keeps the line and its lengths in registers.
    const FixedLines<W> lines = shared;
#if OMBRIX_WIDE_LINES
    if constexpr (W == 32) {
        if (hasWideLines()) {
            const WideLines wide(lines);
            writeRuns(segment, first, end, base, digits, lines.longestLine(), target,
                      [&](char* at, const unsigned char* text, std::int64_t count, const std::uint64_t* from) {
                          return wide.writeRun(at, text, count, from, lines, table);
                      });
            return;
        }
    }
#endif
    writeRuns(segment, first, end, base, digits, lines.longestLine(), target,
              [&](char* at, const unsigned char* text, std::int64_t count, const std::uint64_t* from) {
                  return lines.writeRun(at, text, count, from, table);
              });
}

template <std::size_t W, class Target>
void writeFixed(const Segment& segment, const ColourTemplate::FixedLayout& layout, CodeForm form, Target& target)
{
    if (segment.letters.size() < 2 || segment.skip >= segment.letters.size())
        return;
    const ColourRamp ramp(segment.start, segment.end, static_cast<std::int64_t>(segment.letters.size() - 1));
    FixedLines<W> lines(layout, form);
    const CodePageLetters& table = CodePageLetters::get(form.utf8);
    const auto end = static_cast<std::int64_t>(segment.letters.size());
    if (ramp.span() < ColourRamp::exactLimit) {
        const ramp::RampDigits digits(ramp, lines.afterDigits());
        writeLines(segment, segment.skip, end, 0, digits, lines, table, target);
        return;
    }
    // A long segment, whose channels change at most every eight letters: its digits a block at
    // a time, walking from change to change.
    ramp::RampDigits digits(ramp, segment.skip, lines.afterDigits());
    for (std::int64_t block = segment.skip; block < end; block += ramp::RampDigits::blockSize) {
        const std::int64_t blockEnd = std::min(end, block + ramp::RampDigits::blockSize);
        digits.fill(block, blockEnd);
        writeLines(segment, block, blockEnd, block, digits, lines, table, target);
    }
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
