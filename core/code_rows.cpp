// SPDX-License-Identifier: MIT
#include "core/code_rows.h"

#include "core/base/simd.h"
#include "core/byte_scan.h"
#include "core/code_lines.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// Threads where the standard library has them (not MinGW's win32 thread model, nor
// WebAssembly without shared memory, whose libc++ lacks std::jthread).
#if (defined(__GLIBCXX__) && !defined(_GLIBCXX_HAS_GTHREADS)) || defined(__EMSCRIPTEN__)
#define OMBRIX_CODE_ROWS_THREADS 0
#else
#define OMBRIX_CODE_ROWS_THREADS 1
#include <system_error>
#include <thread>
#endif

#if OMBRIX_SSE2
#include <emmintrin.h>
#endif
#if OMBRIX_AVX2
#define OMBRIX_CODE_ROWS_AVX2 1
#include <immintrin.h>
#else
#define OMBRIX_CODE_ROWS_AVX2 0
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
#if OMBRIX_SSE2  // window_bench BM_CodeBoxFill/1000000: 10.5 ms, 17.0 ms without the vector paths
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

// Counts `blocks` whole blocks from `p`: the LFs of each into `lineEnds`; returns the bytes
// from 0x80 up in all.
using CountBlocks = std::size_t (*)(const char* p, std::size_t blocks, std::size_t* lineEnds);

std::size_t countBlocks(const char* p, std::size_t blocks, std::size_t* lineEnds)
{
    std::size_t upper = 0;
    for (std::size_t b = 0; b < blocks; ++b) {
        const Counts counts = countBlock(p + b * CodeRows::blockSize, CodeRows::blockSize);
        lineEnds[b] = counts.lineEnds;
        upper += counts.upper;
    }
    return upper;
}

#if OMBRIX_CODE_ROWS_AVX2
// The same, 64 bytes a step where the processor has AVX2, so that the count keeps up with
// the memory it reads.
__attribute__((target("avx2"))) std::size_t countBlocksAvx2(const char* p, std::size_t blocks, std::size_t* lineEnds)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lf = _mm256_set1_epi8('\n');
    std::size_t upper = 0;
    for (std::size_t b = 0; b < blocks; ++b) {
        const char* block = p + b * CodeRows::blockSize;
        __m256i ends = zero;
        __m256i high = zero;
        for (std::size_t i = 0; i < CodeRows::blockSize; i += 64) {
            const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + i));
            const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + i + 32));
            ends = _mm256_sub_epi8(ends, _mm256_add_epi8(_mm256_cmpeq_epi8(x, lf), _mm256_cmpeq_epi8(y, lf)));
            high = _mm256_sub_epi8(high, _mm256_add_epi8(_mm256_cmpgt_epi8(zero, x), _mm256_cmpgt_epi8(zero, y)));
        }
        // Each count as four 64-bit sums.
        alignas(32) std::uint64_t sums[2][4];
        _mm256_store_si256(reinterpret_cast<__m256i*>(sums[0]), _mm256_sad_epu8(ends, zero));
        _mm256_store_si256(reinterpret_cast<__m256i*>(sums[1]), _mm256_sad_epu8(high, zero));
        lineEnds[b] = static_cast<std::size_t>(sums[0][0] + sums[0][1] + sums[0][2] + sums[0][3]);
        upper += static_cast<std::size_t>(sums[1][0] + sums[1][1] + sums[1][2] + sums[1][3]);
    }
    return upper;
}
#endif

CountBlocks blockCounter()
{
#if OMBRIX_CODE_ROWS_AVX2  // window_bench BM_CodeBoxFill/1000000, as the SSE2 count above
    if (__builtin_cpu_supports("avx2"))
        return countBlocksAvx2;
#endif
    return countBlocks;
}

// Counts the whole blocks of a long code in a few parts at once, as one thread alone cannot
// read memory as fast as several; a short code in this thread.
std::size_t countInParts(const char* p, std::size_t blocks, std::size_t* lineEnds)
{
    static const CountBlocks counter = blockCounter();
#if OMBRIX_CODE_ROWS_THREADS
    constexpr std::size_t blocksPerPart = (4u << 20) / CodeRows::blockSize;  // 4 MiB at least
    const std::size_t parts = std::min<std::size_t>({blocks / blocksPerPart, std::thread::hardware_concurrency(), 4});
    if (parts >= 2) {
        const std::size_t share = blocks / parts;
        std::vector<std::size_t> upper(parts);
        {
            std::vector<std::jthread> helpers;
            for (std::size_t part = 1; part < parts; ++part) {
                const std::size_t first = part * share;
                const std::size_t count = part + 1 < parts ? share : blocks - first;
                const auto countPart = [&upper, part, p, first, count, lineEnds] {
                    upper[part] = counter(p + first * CodeRows::blockSize, count, lineEnds + first);
                };
                try {
                    helpers.emplace_back(countPart);
                } catch (const std::system_error&) {  // no thread to be had: this one counts the part
                    countPart();
                }
            }
            upper[0] = counter(p, share, lineEnds);
        }  // the helpers are joined here
        std::size_t total = 0;
        for (const std::size_t count : upper)
            total += count;
        return total;
    }
#endif
    return counter(p, blocks, lineEnds);
}

} // namespace

CodeRows::CodeRows(std::string code) : code_(std::move(code))
{
    const std::size_t size = code_.size();
    const std::size_t whole = size / blockSize;
    const std::size_t rest = size % blockSize;
    blockRows_.assign(whole + (rest != 0 ? 1 : 0) + 1, 0);
    upperBytes_ = countInParts(code_.data(), whole, blockRows_.data() + 1);
    if (rest != 0) {
        const Counts counts = countBlock(code_.data() + whole * blockSize, rest);
        blockRows_[whole + 1] = counts.lineEnds;
        upperBytes_ += counts.upper;
    }
    for (std::size_t b = 1; b < blockRows_.size(); ++b)  // from counts per block to counts before each
        blockRows_[b] += blockRows_[b - 1];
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
