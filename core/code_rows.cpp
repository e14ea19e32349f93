// SPDX-License-Identifier: MIT
#include "core/code_rows.h"

#include "core/byte_scan.h"
#include "core/code_lines.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ombrix {
namespace {

struct Counts {
    std::size_t lineEnds = 0;
    std::size_t upper = 0;
};

// The LFs and the bytes from 0x80 up in [p, p + size), size at most a block: sixteen bytes at a
// time into per-byte counters, which a block of 1024 bytes cannot overflow.
Counts countBlock(const char* p, std::size_t size)
{
    static_assert(CodeRows::blockSize / 16 < 256);
    Counts counts;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i lf = _mm_set1_epi8('\n');
    __m128i ends = zero;
    __m128i upper = zero;
    for (; i + 16 <= size; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        ends = _mm_sub_epi8(ends, _mm_cmpeq_epi8(bytes, lf));
        upper = _mm_sub_epi8(upper, _mm_cmplt_epi8(bytes, zero));
    }
    const auto sum = [zero](__m128i counters) {
        const __m128i lanes = _mm_sad_epu8(counters, zero);
        return static_cast<std::size_t>(_mm_cvtsi128_si32(lanes) + _mm_cvtsi128_si32(_mm_srli_si128(lanes, 8)));
    };
    counts.lineEnds = sum(ends);
    counts.upper = sum(upper);
#endif
    for (; i < size; ++i) {
        counts.lineEnds += p[i] == '\n' ? 1 : 0;
        counts.upper += static_cast<unsigned char>(p[i]) >= 0x80 ? 1 : 0;
    }
    return counts;
}

} // namespace

CodeRows::CodeRows(std::string code) : code_(std::move(code))
{
    const std::size_t size = code_.size();
    blockRows_.reserve(size / blockSize + 2);
    std::size_t lineEnds = 0;
    for (std::size_t at = 0; at < size; at += blockSize) {
        blockRows_.push_back(lineEnds);
        const Counts counts = countBlock(code_.data() + at, std::min(blockSize, size - at));
        lineEnds += counts.lineEnds;
        upperBytes_ += counts.upper;
    }
    blockRows_.push_back(lineEnds);
}

std::size_t CodeRows::lineCount() const
{
    const bool emptyRemainder = code_.empty() || code_.back() == '\n';
    return emptyRemainder ? rowCount() - 1 : rowCount();
}

std::size_t CodeRows::rowStart(std::size_t row) const
{
    row = std::min(row, rowCount() - 1);
    if (row == 0)
        return 0;
    // The block that holds the row-th line end, then that line end within it.
    const auto after = std::lower_bound(blockRows_.begin(), blockRows_.end(), row);
    const auto block = static_cast<std::size_t>(after - blockRows_.begin()) - 1;
    const char* at = code_.data() + block * blockSize;
    const char* const end = code_.data() + code_.size();
    for (std::size_t left = row - blockRows_[block]; left > 0; --left)
        at = findByte(at, end, '\n') + 1;
    return static_cast<std::size_t>(at - code_.data());
}

std::size_t CodeRows::rowEnd(std::size_t start) const
{
    const char* const begin = code_.data();
    return static_cast<std::size_t>(lineBounds(begin + start, begin + code_.size()).stop - begin);
}

std::size_t CodeRows::nextRowStart(std::size_t start) const
{
    const char* const begin = code_.data();
    return static_cast<std::size_t>(lineBounds(begin + start, begin + code_.size()).next - begin);
}

std::string_view CodeRows::rowAt(std::size_t start) const
{
    return std::string_view(code_).substr(start, rowEnd(start) - start);
}

std::size_t CodeRows::rowOf(std::size_t offset) const
{
    offset = std::min(offset, code_.size());
    const std::size_t block = offset / blockSize;
    return blockRows_[block] + countBlock(code_.data() + block * blockSize, offset - block * blockSize).lineEnds;
}

} // namespace ombrix
