// SPDX-License-Identifier: MIT
#pragma once

// Counts over a run of text sixteen bytes at a time where the processor has SSE2, for measuring
// a run of letters without walking it letter by letter.

#include "core/base/simd.h"

#include <array>
#include <cstddef>
#include <cstdint>

#if OMBRIX_SSE2
#include <emmintrin.h>
#endif

namespace ombrix::writer {

/** What a run [begin, end) holds: its characters (bytes that are not continuations), its
 *  blanks, the blanks right after a blank, and whether a byte of `wanted` (its nonzero bytes;
 *  `isWanted` marks the same bytes) is among its bytes. Bytes up to `readable` may be read. */
struct RunCounts {
    std::size_t characters = 0;
    std::size_t blanks = 0;
    std::size_t blankPairs = 0;
    bool wanted = false;
};

inline RunCounts countRun(const char* begin, const char* end, const char* readable, const std::array<char, 6>& wanted,
                          const std::array<std::uint8_t, 256>& isWanted)
{
    RunCounts counts;
    const char* p = begin;
    bool lastBlank = false;  // the byte before p
#if OMBRIX_SSE2
    const __m128i blank = _mm_set1_epi8(' ');
    const __m128i continuationTop = _mm_set1_epi8(-0x40);  // a signed byte below this is 80…BF
    // The last sixteen may reach past `end`, their bits beyond it left out.
    for (; end - p > 0 && readable - p >= 16; p += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned inside = end - p >= 16 ? 0xFFFFu : (1u << (end - p)) - 1;
        const auto blanks = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, blank))) & inside;
        const auto continuations =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(x, continuationTop))) & inside;
        __m128i hits = _mm_setzero_si128();
        for (const char c : wanted) {
            if (c != 0)
                hits = _mm_or_si128(hits, _mm_cmpeq_epi8(x, _mm_set1_epi8(c)));
        }
        counts.wanted = counts.wanted || (static_cast<unsigned>(_mm_movemask_epi8(hits)) & inside) != 0;
        counts.characters += static_cast<std::size_t>(__builtin_popcount(inside) - __builtin_popcount(continuations));
        counts.blanks += static_cast<std::size_t>(__builtin_popcount(blanks));
        const unsigned afterBlank = blanks << 1 | (lastBlank ? 1u : 0u);
        counts.blankPairs += static_cast<std::size_t>(__builtin_popcount(blanks & afterBlank));
        lastBlank = (blanks & 0x8000u) != 0;
    }
    if (p > end)
        return counts;
#else
    (void)wanted;
    (void)readable;
#endif
    for (; p != end; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        const bool isBlank = byte == ' ';
        counts.characters += (byte & 0xC0u) != 0x80u ? 1 : 0;
        counts.blanks += isBlank ? 1 : 0;
        counts.blankPairs += isBlank && lastBlank ? 1 : 0;
        counts.wanted = counts.wanted || isWanted[byte] != 0;
        lastBlank = isBlank;
    }
    return counts;
}

} // namespace ombrix::writer
