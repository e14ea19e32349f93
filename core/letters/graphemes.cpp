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

// Supplies the ICU-backed half of cluster cutting: the break class of a character, and the cut of
// a stretch that may hold joined characters. Classes are looked up 256 at a time and published
// through an atomic table that all threads share. A ClusterCutter instead belongs to one thread;
// memoEnds() answers short stretches from its memo and runs start() and next() itself on a miss,
// while longer ones need the caller to run that pair.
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
std::atomic<const BreakClass*> breakClassBlocks[blockCount];
} // namespace detail

const BreakClass* breakClassBlock(char32_t c)
{
    // U+1F600 gives slot 0x1F6, and the block filled for it starts at U+1F600 less its low byte,
    // here zero.
    std::atomic<const BreakClass*>& slot = detail::breakClassBlocks[(c >> 8) % detail::blockCount];
    if (const BreakClass* ready = slot.load(std::memory_order_acquire))
        return ready;
    // Kept for the program's life; a thread that loses the race to publish its copy drops it.
    auto* filled = new BreakClass[256];
    const char32_t first = c & ~char32_t{0xFF};
    for (char32_t i = 0; i < 256; ++i)
        filled[i] = classFromIcu(first + i);
    const BreakClass* expected = nullptr;
    // The release half makes the 256 entries visible before the pointer; on failure `expected`
    // receives the winner's block.
    if (slot.compare_exchange_strong(expected, filled, std::memory_order_acq_rel))
        return filled;
    delete[] filled;
    return expected;
}

struct ClusterCutter::Icu {
    UBreakIterator* iterator = nullptr;
    UText text = UTEXT_INITIALIZER;
};

struct ClusterCutter::Memo {
    std::uint8_t length = 0;  // 0: empty
    std::uint8_t count = 0;
    std::array<char, memoBytes> bytes{};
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

void ClusterCutter::start(const char* begin, const char* end)
{
    begin_ = begin;
    UErrorCode status = U_ZERO_ERROR;
    // The UText refers to the caller's bytes without copying them, so they must outlive the last
    // next().
    utext_openUTF8(&icu_->text, begin, end - begin, &status);
    ubrk_setUText(icu_->iterator, &icu_->text, &status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("ICU could not read the text: ") + u_errorName(status));
    ubrk_first(icu_->iterator);
}

const char* ClusterCutter::next()
{
    // Over a UTF-8 UText ICU counts in bytes, so the boundary can be added to begin_ directly.
    const std::int32_t at = ubrk_next(icu_->iterator);
    return at == UBRK_DONE ? nullptr : begin_ + at;
}

std::span<const std::uint8_t> ClusterCutter::memoEnds(const char* begin, const char* end)
{
    const auto length = static_cast<std::size_t>(end - begin);
    if (length > memoBytes)
        return {};
    // FNV-1a over eight bytes at a time, then the rest one by one; the slot is only a guess,
    // checked against the bytes kept there.
    std::uint64_t hash = 14695981039346656037u;
    const char* p = begin;
    for (; end - p >= 8; p += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, p, 8);
        hash = (hash ^ eight) * 1099511628211u;
    }
    for (; p != end; ++p)
        hash = (hash ^ static_cast<unsigned char>(*p)) * 1099511628211u;
    // The modulo keeps only the low ten bits, and multiplication carries upwards only, so the
    // shift folds higher bits down.
    Memo& memo = memo_[(hash ^ (hash >> 29)) % memoSlots];
    // A stretch of "e", U+0301, "x" takes four bytes and stores the ends 3 and 4.
    if (memo.length != length || std::memcmp(memo.bytes.data(), begin, length) != 0) {
        memo.length = static_cast<std::uint8_t>(length);
        std::memcpy(memo.bytes.data(), begin, length);
        memo.count = 0;
        start(begin, end);
        for (const char* at = next(); at != nullptr; at = next())
            memo.ends[memo.count++] = static_cast<std::uint8_t>(at - begin);
    }
    // The span points into the slot, so a later call that refills the slot overwrites it.
    return {memo.ends.data(), memo.count};
}

ClusterCutter& ClusterCutter::forThisThread()
{
    thread_local ClusterCutter cutter;
    return cutter;
}

} // namespace ombrix::letters
