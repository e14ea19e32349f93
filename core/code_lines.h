// SPDX-License-Identifier: MIT
#pragma once

#include "core/byte_scan.h"

#include <string>
#include <string_view>
#include <vector>

namespace ombrix {

/** Where one line of a code box's text ends. A line ends at LF; a CR just before its LF, or
 *  at the very end of the text, belongs to the line end and not to the line. */
struct LineBounds {
    const char* stop;  // the end of the line's own bytes
    const char* next;  // where the next line starts, or the end of the text
};

/** The bounds of the line that starts at `at`, in a text that ends at `end`. */
inline LineBounds lineBounds(const char* at, const char* end)
{
    const char* lineEnd = findByte(at, end, '\n');
    const char* stop = lineEnd != at && lineEnd[-1] == '\r' ? lineEnd - 1 : lineEnd;
    return {stop, lineEnd == end ? end : lineEnd + 1};
}

/** Calls `line` with each line of a code box's text in order, without its line end (CR LF
 *  or LF). The empty remainder after the final line end is not a line. */
template <typename Line>
void forEachLine(std::string_view text, Line&& line)
{
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at != end) {
        const LineBounds bounds = lineBounds(at, end);
        line(std::string_view(at, static_cast<std::size_t>(bounds.stop - at)));
        at = bounds.next;
    }
}

/** Writes the lines of `text` to `out` joined with nothing between them, as `forEachLine`
 *  splits them, in one pass over runs of plain bytes. A byte from 0x80 up goes through
 *  `upper(out, byte)`, which writes what stands for it and returns the new end. `out` needs
 *  room for the result and sixteen bytes more. Returns the end of the result. */
template <typename Upper>
char* joinLinesTo(std::string_view text, char* out, Upper&& upper)
{
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at != end) {
        const LineBounds bounds = lineBounds(at, end);
        for (;;) {
            const PlainRun run = copyPlainRun(at, bounds.stop, out, end);
            out = run.out;
            if (run.at == bounds.stop)
                break;
            out = upper(out, static_cast<unsigned char>(*run.at));
            at = run.at + 1;
        }
        at = bounds.next;
    }
    return out;
}

/** The lines of a code box's text as a list. */
std::vector<std::string_view> codeLines(std::string_view text);

/** The lines of the text joined with nothing between them. */
std::string joinLines(std::string_view text);

/** Appends the lines of the text to `out`, joined with nothing between them, in one pass. */
void appendJoinedLines(std::string& out, std::string_view text);

} // namespace ombrix
