// SPDX-License-Identifier: MIT
#pragma once

// The lines of a 32-byte fixed layout built whole in one AVX2 register and stored at once,
// where the processor has AVX2: the line's image, with the digits and the letter put in their
// places by one shuffle. Only this function is built for AVX2; the processor is asked once.

#include "core/base/simd.h"
#include "core/writer/fixed_lines.h"

#if OMBRIX_AVX2  // core_bench BM_GenerateHtmlTwoColours/1000000: 2.2 ms, 5.0 ms without the vector paths
#define OMBRIX_WIDE_LINES 1
#include <immintrin.h>
#else
#define OMBRIX_WIDE_LINES 0
#endif

#if OMBRIX_WIDE_LINES
#include <array>
#include <cstdint>
#include <cstring>

namespace ombrix::writer {

inline bool hasWideLines()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

class WideLines {
public:
    /** The shuffles that put the digits (bytes 0 to 7 of the source) and the letter (byte 8)
     *  in their places in a plain letter's line; a blank's takes neither. */
    explicit WideLines(const FixedLines<32>& lines)
    {
        places_[CodePageLetters::Plain].fill(static_cast<char>(0x80));
        places_[CodePageLetters::Space].fill(static_cast<char>(0x80));
        for (std::size_t b = 0; b < 8; ++b)
            places_[CodePageLetters::Plain][lines.hexAt() + b] = static_cast<char>(b);
        places_[CodePageLetters::Plain][lines.letterAt()] = 8;
    }

    /** Writes what lines.writeRun() writes, each plain letter's or blank's line in one store. */
    __attribute__((target("avx2"))) char* writeRun(char* at, const unsigned char* text, std::int64_t count,
                                                   const std::uint64_t* digits, const FixedLines<32>& lines,
                                                   const CodePageLetters& table) const
    {
        using Bytes = const __m256i*;
        const __m256i image[2] = {_mm256_loadu_si256(reinterpret_cast<Bytes>(lines.image(CodePageLetters::Plain))),
                                  _mm256_loadu_si256(reinterpret_cast<Bytes>(lines.image(CodePageLetters::Space)))};
        const __m256i places[2] = {_mm256_loadu_si256(reinterpret_cast<Bytes>(places_[0].data())),
                                   _mm256_loadu_si256(reinterpret_cast<Bytes>(places_[1].data()))};
        const std::size_t length[2] = {lines.length(CodePageLetters::Plain), lines.length(CodePageLetters::Space)};
#pragma GCC unroll 4
        for (std::int64_t i = 0; i < count; ++i) {
            const unsigned char letter = text[i];
            const auto kind = table.kind[letter];
            if (kind == CodePageLetters::Entity) [[unlikely]] {
                char* const line = at;
                at = lines.write(at, letter, table);
                std::memcpy(lines.digitsOf(line), &digits[i], 6);
                continue;
            }
            const __m128i source = _mm_insert_epi8(_mm_cvtsi64_si128(static_cast<long long>(digits[i])), letter, 8);
            const __m256i line = _mm256_or_si256(_mm256_shuffle_epi8(_mm256_broadcastsi128_si256(source), places[kind]), image[kind]);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), line);
            at += length[kind];
        }
        return at;
    }

private:
    std::array<std::array<char, 32>, 2> places_{};
};

} // namespace ombrix::writer
#endif
