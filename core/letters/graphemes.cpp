// SPDX-License-Identifier: MIT
#include "core/letters/graphemes.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include <stdexcept>

namespace ombrix::letters {
namespace {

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
    std::atomic<const BreakClass*>& slot = detail::breakClassBlocks[(c >> 8) % detail::blockCount];
    if (const BreakClass* ready = slot.load(std::memory_order_acquire))
        return ready;
    // Kept for the program's life; a thread that loses the race to publish its copy drops it.
    auto* filled = new BreakClass[256];
    const char32_t first = c & ~char32_t{0xFF};
    for (char32_t i = 0; i < 256; ++i)
        filled[i] = classFromIcu(first + i);
    const BreakClass* expected = nullptr;
    if (slot.compare_exchange_strong(expected, filled, std::memory_order_acq_rel))
        return filled;
    delete[] filled;
    return expected;
}

struct ClusterCutter::Icu {
    UBreakIterator* iterator = nullptr;
    UText text = UTEXT_INITIALIZER;
};

ClusterCutter::ClusterCutter() : icu_(std::make_unique<Icu>())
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

ClusterCutter& ClusterCutter::forThisThread()
{
    thread_local ClusterCutter cutter;
    return cutter;
}

} // namespace ombrix::letters
