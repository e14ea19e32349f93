// SPDX-License-Identifier: MIT
#pragma once

// The cut of a text into grapheme clusters, kept by the pass that checks the text so that the
// pass that writes it walks the same clusters without cutting again. A byte holds a cluster or
// a run of letters of one character each, up to 127 bytes of text; a longer cluster takes nine.
// Letters of one character that forEachCluster hands over one by one join the runs around them,
// as a run is written exactly as its letters one by one. Past `limit` bytes the record ends at
// the next break that needs no look behind it, and the rest of the text is cut again from there.

#include "core/letters/graphemes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace ombrix::letters {

class ClusterRecord {
public:
    static constexpr std::size_t defaultLimit = std::size_t{4} << 20;

    /** Records the clusters of `text`, which must come one after another from its first byte. */
    explicit ClusterRecord(std::string_view text = {}, std::size_t limit = defaultLimit);

    /** The next cluster, as forEachCluster's visit() gives it. */
    void cluster(const char* begin, const char* end)
    {
        if (ended_)
            return;
        if (end - begin == static_cast<std::ptrdiff_t>(sequenceLength(*begin)) && !isBreak(*begin)) {
            runEnd_ = end;
            return;
        }
        if (closed(begin))
            return;
        if (end - begin <= longest)
            bytes_.push_back(static_cast<std::uint8_t>((end - begin) << 1 | 1));
        else
            putLong(static_cast<std::size_t>(end - begin));
        runBegin_ = runEnd_ = end;
    }

    /** The next run of letters of one character each, as forEachCluster's visitRun() gives it. */
    void run(const char*, const char* end)
    {
        if (!ended_)
            runEnd_ = end;
    }

    /** After the last cluster. */
    void finish()
    {
        if (!ended_ && runEnd_ != runBegin_)
            putRun();
    }

    /** Calls visit() and visitRun() as forEachCluster(text, visit, visitRun) does, from the
     *  record as far as it goes and by cutting the rest; a run may come in several pieces. */
    template <class Visit, class VisitRun>
    void replay(Visit&& visit, VisitRun&& visitRun) const
    {
        const char* p = text_.data();
        const std::uint8_t* at = bytes_.data();
        for (const std::uint8_t* const stop = at + bytes_.size(); at != stop;) {
            const unsigned byte = *at++;
            if (byte == 0) {
                std::size_t length;
                std::memcpy(&length, at, sizeof length);
                at += sizeof length;
                visit(p, p + length);
                p += length;
                continue;
            }
            const char* const end = p + (byte >> 1);
            if ((byte & 1) != 0)
                visit(p, end);
            else
                visitRun(p, end);
            p = end;
        }
        if (p != text_.data() + text_.size())
            forEachCluster(text_.substr(static_cast<std::size_t>(p - text_.data())), visit, visitRun);
    }

private:
    static constexpr std::ptrdiff_t longest = 127;
    static bool isBreak(char c) { return c == '\n' || c == '\r'; }

    // Writes out the run so far; true once the record has ended, which it does at `next`
    // when past the limit and the break before `next` is certain.
    bool closed(const char* next)
    {
        if (runEnd_ != runBegin_)
            putRun();
        if (bytes_.size() >= limit_ && certainBreakBefore(next))
            ended_ = true;
        return ended_;
    }

    void putRun();
    void putLong(std::size_t length);
    bool certainBreakBefore(const char* next) const;

    std::string_view text_;
    std::size_t limit_;
    std::vector<std::uint8_t> bytes_;
    const char* runBegin_;  // the letters of one character not yet written out
    const char* runEnd_;
    bool ended_;
};

} // namespace ombrix::letters
