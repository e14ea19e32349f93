// SPDX-License-Identifier: MIT
#include "core/letters/graphemes.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include <array>
#include <atomic>
#include <stdexcept>

namespace ombrix::letters {
namespace {

constexpr char32_t blockSize = 256;
constexpr std::size_t blocks = 0x110000 / blockSize;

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

// Every block's classes, filled on the first look into it. Two threads may fill the same block
// at once; they store the same values.
struct Block {
    std::atomic<bool> ready{false};
    std::array<std::atomic<std::uint8_t>, blockSize> classes{};
};

std::array<Block, blocks>& table()
{
    static std::array<Block, blocks> all;
    return all;
}

} // namespace

BreakClass breakClassOf(char32_t c)
{
    if (c >= 0x110000)
        return BreakClass::alone;
    Block& block = table()[c / blockSize];
    if (!block.ready.load(std::memory_order_acquire)) {
        const char32_t first = c - c % blockSize;
        for (char32_t i = 0; i < blockSize; ++i)
            block.classes[i].store(static_cast<std::uint8_t>(classFromIcu(first + i)), std::memory_order_relaxed);
        block.ready.store(true, std::memory_order_release);
    }
    return static_cast<BreakClass>(block.classes[c % blockSize].load(std::memory_order_relaxed));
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
