// SPDX-License-Identifier: MIT
#pragma once

// UTF-8 text cut into extended grapheme clusters, exactly as ICU's character break iterator
// cuts it. ICU is asked only where a cluster can hold more than one character: between two
// characters whose Grapheme_Cluster_Break property (read from ICU) is Other, and before and
// after a control character, line feed or carriage return, Unicode's rules always break
// (except inside CR LF), whatever comes before, so the text is cut there without ICU; every
// stretch between two such certain breaks goes to ICU whole.

#include "core/letters/utf8.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>

namespace ombrix::letters {

/** How a character takes part in cutting: `other` breaks from every `other` and `alone`
 *  neighbour; `alone` (CR, LF, controls) breaks from everything but CR from the LF after it;
 *  `joining` may join its neighbours into one cluster. */
enum class BreakClass : std::uint8_t { other, alone, joining };

/** The classes of the 256 characters of block c / 256, from ICU's Grapheme_Cluster_Break
 *  property, looked up on the first call for the block and kept. */
const BreakClass* breakClassBlock(char32_t c);

namespace detail {
inline constexpr std::size_t blockCount = 0x110000 / 256;
extern std::atomic<const BreakClass*> breakClassBlocks[blockCount];
} // namespace detail

/** The character's class (any value from U+110000 up counts as a control). */
inline BreakClass breakClassOf(char32_t c)
{
    if (c >= 0x110000)
        return BreakClass::alone;
    const BreakClass* block = detail::breakClassBlocks[c >> 8].load(std::memory_order_acquire);
    if (block == nullptr)
        block = breakClassBlock(c);
    return block[c & 0xFFu];
}

/** ICU's cut of a stretch of text that begins and ends at certain breaks. */
class ClusterCutter {
public:
    ClusterCutter();
    ~ClusterCutter();
    ClusterCutter(const ClusterCutter&) = delete;
    ClusterCutter& operator=(const ClusterCutter&) = delete;

    /** The ends of the clusters of a short stretch (at most `memoBytes` bytes), as offsets from
     *  its start, remembered from the last time the same bytes were cut; empty for a longer
     *  stretch. The cut of a stretch between certain breaks depends on its bytes alone. */
    std::span<const std::uint8_t> memoEnds(const char* begin, const char* end);
    static constexpr std::size_t memoBytes = 32;

    /** Starts on the well-formed UTF-8 at [begin, end). */
    void start(const char* begin, const char* end);
    /** The end of the next cluster of the stretch, or nullptr after the last. */
    const char* next();

    /** This thread's cutter. */
    static ClusterCutter& forThisThread();

private:
    struct Icu;
    struct Memo;
    std::unique_ptr<Icu> icu_;
    std::unique_ptr<Memo[]> memo_;
    const char* begin_ = nullptr;
};

inline BreakClass quickBreakClass(char32_t c)
{
    if (c < 0x80)
        return c >= 0x20 && c < 0x7F ? BreakClass::other : BreakClass::alone;
    return breakClassOf(c);
}

/** Whether Unicode's rules break between a character and the next one, `now`, whatever comes
 *  before them. */
inline bool certainBreak(BreakClass previous, bool previousIsCr, BreakClass now, char32_t code)
{
    return !(previousIsCr && code == '\n')
        && (previous == BreakClass::alone || now == BreakClass::alone
            || (previous == BreakClass::other && now == BreakClass::other));
}

/** Whether the byte is printable ASCII: a character of class `other` that nothing can join. */
inline bool isPrintableAscii(char c) { return static_cast<unsigned char>(c) - 0x20u < 0x5Fu; }

/** The bytes of the well-formed sequence that starts with `lead`. */
inline unsigned sequenceLength(char lead)
{
    const auto b = static_cast<unsigned char>(lead);
    return 1u + (b >= 0xC0 ? 1u : 0u) + (b >= 0xE0 ? 1u : 0u) + (b >= 0xF0 ? 1u : 0u);
}

/** The length of the character at `p` when it is of class `other`, else 0. */
inline unsigned otherLength(const char* p)
{
    if (isPrintableAscii(*p))
        return 1;
    if (static_cast<unsigned char>(*p) < 0x80)
        return 0;
    // Well-formed UTF-8 from 0x80 on: no need of quickBreakClass's checks.
    const Decoded d = decodeUtf8(p);
    const BreakClass* block = detail::breakClassBlocks[d.code >> 8].load(std::memory_order_acquire);
    if (block == nullptr)
        block = breakClassBlock(d.code);
    return block[d.code & 0xFFu] == BreakClass::other ? d.length : 0;
}

/** Whether the eight bytes at `p` are all printable ASCII. */
inline bool eightPrintableAscii(const char* p)
{
    constexpr std::uint64_t high = 0x8080808080808080u;
    std::uint64_t x;
    std::memcpy(&x, p, 8);
    // Below 0x80, a byte plus 0x60 reaches the high bit from 0x20 on, plus 1 only at 0x7F.
    return (x & high) == 0 && ((x + 0x6060606060606060u) & high) == high && ((x + 0x0101010101010101u) & high) == 0;
}

/** Calls visit(begin, end) for every grapheme cluster of the well-formed UTF-8 text, in order,
 *  except that a run of clusters of one character of class `other` each may be handed whole
 *  to visitRun(begin, end): from `begin`, each cluster is sequenceLength() bytes long. */
template <class Visit, class VisitRun>
void forEachCluster(std::string_view text, Visit&& visit, VisitRun&& visitRun)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    // The stretch since the last certain break, and whether it holds more than one character.
    const char* stretch = p;
    bool several = false;
    BreakClass previous = BreakClass::alone;
    bool previousIsCr = false;
    ClusterCutter* thisThreads = nullptr;  // looked up at the first stretch that needs it
    const auto finish = [&](const char* at) {
        if (!several) {
            visit(stretch, at);
            return;
        }
        if (thisThreads == nullptr)
            thisThreads = &ClusterCutter::forThisThread();
        ClusterCutter& cutter = *thisThreads;
        const std::span<const std::uint8_t> ends = cutter.memoEnds(stretch, at);
        if (!ends.empty()) {
            const char* from = stretch;
            for (const std::uint8_t e : ends) {
                visit(from, stretch + e);
                from = stretch + e;
            }
            return;
        }
        cutter.start(stretch, at);
        const char* from = stretch;
        for (const char* to = cutter.next(); to != nullptr; to = cutter.next()) {
            visit(from, to);
            from = to;
        }
    };
    while (p != end) {
        // A character of class `other` after anything but a joining character starts a
        // cluster, and ends it when another such character follows: a run of these needs no
        // ICU, and only the characters that are not printable ASCII need their class.
        if (previous != BreakClass::joining) {
            const unsigned first = otherLength(p);
            const char* last = p + first;
            unsigned length = first != 0 && last != end ? otherLength(last) : 0;
            if (length != 0) {
                if (p != stretch)
                    finish(p);
                for (const char* next = last + length; next != end; next += length) {
                    if (end - next >= 8 && eightPrintableAscii(next)) {
                        last = next + 7;
                        length = 8;
                        continue;
                    }
                    length = otherLength(next);
                    if (length == 0)
                        break;
                    last = next;
                }
                visitRun(p, last);
                stretch = last;
                several = false;
                previous = BreakClass::other;
                previousIsCr = false;
                p = last + sequenceLength(*last);
                continue;
            }
        }
        const auto byte = static_cast<unsigned char>(*p);
        const Decoded d = byte < 0x80 ? Decoded{byte, 1} : decodeUtf8(p);
        const BreakClass now = quickBreakClass(d.code);
        if (p != stretch) {
            if (certainBreak(previous, previousIsCr, now, d.code)) {
                finish(p);
                stretch = p;
                several = false;
            } else {
                several = true;
            }
        }
        previous = now;
        previousIsCr = d.code == '\r';
        p += d.length;
    }
    if (stretch != end)
        finish(end);
}

/** Calls visit(begin, end) for every grapheme cluster of the well-formed UTF-8 text, in order. */
template <class Visit>
void forEachCluster(std::string_view text, Visit&& visit)
{
    forEachCluster(text, visit, [&visit](const char* begin, const char* end) {
        for (const char* p = begin; p != end; p += sequenceLength(*p))
            visit(p, p + sequenceLength(*p));
    });
}

} // namespace ombrix::letters
