// SPDX-License-Identifier: MIT
#include "core/letters/graphemes.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include <array>
#include <cstring>
#include <stdexcept>

namespace ombrix::letters {
namespace {

// Everything ICU calls neither Other nor Control, CR or LF counts as joining, so a property value
// this switch does not name falls on the cautious side.
BreakClass classFromIcu(char32_t c)
{
    switch (u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_GRAPHEME_CLUSTER_BREAK)) {
    case U_GCB_OTHER:
        return BreakClass::other;
    case U_GCB_CONTROL:
    case U_GCB_CR:
    case U_GCB_LF:
        return BreakClass::alone;
    default:
        return BreakClass::joining;
    }
}

} // namespace

namespace detail {
// Static storage starts these at null, which breakClassBlock() reads as "not filled yet".
std::atomic<const BreakClass*> breakClassBlocks[blockCount];
} // namespace detail

const BreakClass* breakClassBlock(char32_t c)
{
    std::atomic<const BreakClass*>& slot = detail::breakClassBlocks[(c >> 8) % detail::blockCount];
    if (const BreakClass* ready = slot.load(std::memory_order_acquire))
        return ready;
    // Kept for the program's life; a thread that loses the race to publish its copy drops it.
    auto* filled = new BreakClass[256];
    // For U+0301 this is U+0300, and the character's class lies at index 1 of the block.
    const char32_t first = c & ~char32_t{0xFF};
    for (char32_t i = 0; i < 256; ++i)
        filled[i] = classFromIcu(first + i);
    const BreakClass* expected = nullptr;
    // The release half makes the filled classes visible to any thread whose acquire load sees the
    // pointer. On failure the exchange leaves the winner's pointer in `expected`, which is
    // returned below.
    if (slot.compare_exchange_strong(expected, filled, std::memory_order_acq_rel))
        return filled;
    delete[] filled;
    return expected;
}

struct ClusterCutter::Icu {
    UBreakIterator* iterator = nullptr;
    UText text = UTEXT_INITIALIZER;
};

// The ends are byte offsets from the start of the stretch, so they hold wherever the same bytes
// turn up again.
struct ClusterCutter::Memo {
    std::uint8_t length = 0;  // 0: empty
    std::uint8_t count = 0;
    std::array<std::uint64_t, memoBytes / 8> words{};
    std::array<std::uint8_t, memoBytes> ends{};
};

namespace {
constexpr std::size_t memoSlots = 1024;
} // namespace

ClusterCutter::ClusterCutter() : icu_(std::make_unique<Icu>()), memo_(std::make_unique<Memo[]>(memoSlots))
{
    UErrorCode status = U_ZERO_ERROR;
    icu_->iterator = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("ICU's character break iterator: ") + u_errorName(status));
}

ClusterCutter::~ClusterCutter()
{
    ubrk_close(icu_->iterator);
    utext_close(&icu_->text);
}

// The text is not copied: its bytes must stay in place until the last next(). Offsets are in UTF-8
// bytes, so next() can add them to `begin_`.
void ClusterCutter::start(const char* begin, const char* end)
{
    begin_ = begin;
    UErrorCode status = U_ZERO_ERROR;
    utext_openUTF8(&icu_->text, begin, end - begin, &status);
    ubrk_setUText(icu_->iterator, &icu_->text, &status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("ICU could not read the text: ") + u_errorName(status));
    ubrk_first(icu_->iterator);
}

const char* ClusterCutter::next()
{
    const std::int32_t at = ubrk_next(icu_->iterator);
    return at == UBRK_DONE ? nullptr : begin_ + at;
}

namespace {

template <class Word>
Word load(const char* p)
{
    Word w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// The bytes of a stretch of at most 32 as four words, zero past its end, read without a byte
// outside it (the last word of several overlapping the one before, shifted into place).
std::array<std::uint64_t, 4> wordsOf(const char* begin, std::size_t length)
{
    std::array<std::uint64_t, 4> words{};
    if (length >= 8) {
        std::size_t i = 0;
        for (; 8 * (i + 1) <= length; ++i)
            words[i] = load<std::uint64_t>(begin + 8 * i);
        // For 13 bytes this loads bytes 5 to 12 and shifts out the three that words[0] already
        // holds, leaving bytes 8 to 12 with zeros above.
        if (const std::size_t rest = length % 8; rest != 0)
            words[i] = load<std::uint64_t>(begin + length - 8) >> (8 * (8 - rest));
    } else if (length >= 4) {
        const std::uint64_t last = load<std::uint32_t>(begin + length - 4);
        // For 6 bytes the second load covers bytes 2 to 5 and moves up by 16 bits; bytes 2 and 3
        // meet equal copies of themselves, so the OR leaves them unchanged.
        words[0] = load<std::uint32_t>(begin) | last << (8 * (length - 4));
    } else {
        for (std::size_t i = 0; i < length; ++i)
            words[0] |= std::uint64_t{static_cast<unsigned char>(begin[i])} << (8 * i);
    }
    return words;
}

} // namespace

// An empty span means the stretch is too long to keep (or is empty). Otherwise the span points
// into the slot, and a later call that refills that slot overwrites it. A miss restarts the
// iterator, so this must not be called in the middle of a start() and next() walk.
std::span<const std::uint8_t> ClusterCutter::memoEnds(const char* begin, const char* end)
{
    const auto length = static_cast<std::size_t>(end - begin);
    if (length > memoBytes)
        return {};
    const std::array<std::uint64_t, 4> words = wordsOf(begin, length);
    // The slot is only a guess, checked against the words kept there.
    std::uint64_t hash = length;
    for (const std::uint64_t w : words)
        hash = (hash ^ w) * 0x9E3779B97F4A7C15u;
    Memo& memo = memo_[(hash >> 40) % memoSlots];
    const std::uint64_t differ = (memo.words[0] ^ words[0]) | (memo.words[1] ^ words[1]) | (memo.words[2] ^ words[2])
        | (memo.words[3] ^ words[3]);
    // The length is compared too because the padding is zero: "a" and "a" followed by a NUL byte
    // have the same words.
    if (memo.length != length || differ != 0) {
        memo.length = static_cast<std::uint8_t>(length);
        memo.words = words;
        memo.count = 0;
        start(begin, end);
        for (const char* at = next(); at != nullptr; at = next())
            memo.ends[memo.count++] = static_cast<std::uint8_t>(at - begin);
    }
    return {memo.ends.data(), memo.count};
}

// One cutter for each thread, as both the iterator's position and the memo change with use.
ClusterCutter& ClusterCutter::forThisThread()
{
    thread_local ClusterCutter cutter;
    return cutter;
}

} // namespace ombrix::letters
