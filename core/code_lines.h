// SPDX-License-Identifier: MIT
#pragma once

#include "core/byte_scan.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace ombrix {

/** Calls `line` with each line of a code box's text in order, without its line end (CR LF
 *  or LF). The empty remainder after the final line end is not a line. */
template <typename Line>
void forEachLine(std::string_view text, Line&& line)
{
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at != end) {
        // Inline: lines are short, and a call of memchr for each costs more than the search.
        const char* const lineEnd = findByte(at, end, '\n');
        const char* stop = lineEnd;
        const char* next = lineEnd != end ? lineEnd + 1 : end;
        if (stop != at && stop[-1] == '\r')
            --stop;
        line(std::string_view(at, static_cast<std::size_t>(stop - at)));
        at = next;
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
        const char* lineEnd = findByte(at, end, '\n');
        const char* stop = lineEnd != at && lineEnd[-1] == '\r' ? lineEnd - 1 : lineEnd;
        for (;;) {
            const PlainRun run = copyPlainRun(at, stop, out, end);
            out = run.out;
            if (run.at == stop)
                break;
            out = upper(out, static_cast<unsigned char>(*run.at));
            at = run.at + 1;
        }
        at = lineEnd == end ? end : lineEnd + 1;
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
