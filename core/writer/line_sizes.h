// SPDX-License-Identifier: MIT
#pragma once

// How many bytes the lines of a segment take, without writing them.

#include "core/base/simd.h"
#include "core/entities.h"
#include "core/base/code_form.h"
#include "core/writer/fixed_lines.h"
#include "core/writer/fixed_lines_wide.h"

#include <array>

#include <cstdint>

#if OMBRIX_SSE2_X86_64
#include <emmintrin.h>
#endif

namespace ombrix::writer {

// How much longer than a plain letter's line each letter's line is: a blank's is shorter, an
// entity's longer. In the code page, comparisons with the few special codes, sixteen letters at
// a time where the processor has SSE2; in UTF-8, where most letters from 0x80 up are longer
// too, a table of every byte's difference.
class LineDeltas {
public:
    LineDeltas(std::size_t plainLength, std::size_t spaceLength, const CodePageLetters& letters, bool utf8)
        : spaceDelta_(static_cast<std::int8_t>(static_cast<int>(spaceLength) - static_cast<int>(plainLength))),
          byTable_(utf8)
    {
        for (std::size_t code = 0; byTable_ && code < table_.size(); ++code)
            table_[code] = static_cast<std::int8_t>(letters.kind[code] == CodePageLetters::Space ? spaceDelta_ : letters.entityLength[code] - 1);
#if OMBRIX_WIDE_LINES
        if (byTable_) {
            for (std::size_t code = 0; code < table_.size(); ++code)
                put(code, table_[code]);
            return;
        }
        put(' ', spaceDelta_);
        for (const CharEntity& e : charEntities)
            put(e.code, static_cast<std::int8_t>(e.text.size() - 1));
#endif
    }

    std::int64_t sum(const unsigned char* text, std::size_t count) const
    {
#if OMBRIX_WIDE_LINES  // core_bench BM_GenerateHtmlTwoColours/1000000: 2.2 ms, 5.0 ms without the vector paths
        if (hasWideLines())
            return wideSum(text, count);
#endif
        if (byTable_) {
            std::int64_t total = 0;
            for (std::size_t i = 0; i < count; ++i)
                total += table_[text[i]];
            return total;
        }
        std::int64_t total = 0;
        std::size_t i = 0;
#if OMBRIX_SSE2_X86_64
        const __m128i zero = _mm_setzero_si128();
        const __m128i bias = _mm_set1_epi8(static_cast<char>(0x80));
        __m128i sums = zero;
        for (; i + 16 <= count; i += 16) {
            const __m128i letters = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
            __m128i d = _mm_and_si128(_mm_cmpeq_epi8(letters, _mm_set1_epi8(' ')), _mm_set1_epi8(spaceDelta_));
            for (const CharEntity& e : charEntities) {
                const __m128i hit = _mm_cmpeq_epi8(letters, _mm_set1_epi8(static_cast<char>(e.code)));
                d = _mm_add_epi8(d, _mm_and_si128(hit, _mm_set1_epi8(static_cast<char>(e.text.size() - 1))));
            }
            // Each lane's signed delta, biased by 128 to add as unsigned bytes.
            sums = _mm_add_epi64(sums, _mm_sad_epu8(_mm_xor_si128(d, bias), zero));
            total -= 16 * 128;
        }
        total += _mm_cvtsi128_si64(sums) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums));
#endif
        for (; i < count; ++i)
            total += of(text[i]);
        return total;
    }

private:
#if OMBRIX_WIDE_LINES
    // Thirty-two letters at a time: each row of sixteen codes with a difference, looked up by
    // the low half of every byte and kept where the high half picks that row.
    __attribute__((target("avx2"))) std::int64_t wideSum(const unsigned char* text, std::size_t count) const
    {
        std::int64_t total = 0;
        std::size_t i = 0;
        const __m256i low = _mm256_set1_epi8(0x0F);
        const __m256i bias = _mm256_set1_epi8(static_cast<char>(0x80));
        __m256i sums = _mm256_setzero_si256();
        for (; i + 32 <= count; i += 32) {
            const __m256i letters = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + i));
            const __m256i lows = _mm256_and_si256(letters, low);
            const __m256i highs = _mm256_and_si256(_mm256_srli_epi16(letters, 4), low);
            __m256i d = _mm256_setzero_si256();
            for (std::size_t r = 0; r < rowCount_; ++r) {
                const __m128i row = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows_[r].deltas.data()));
                const __m256i hit = _mm256_cmpeq_epi8(highs, _mm256_set1_epi8(static_cast<char>(rows_[r].high)));
                d = _mm256_add_epi8(d, _mm256_and_si256(hit, _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(row), lows)));
            }
            // Each lane's signed delta, biased by 128 to add as unsigned bytes.
            sums = _mm256_add_epi64(sums, _mm256_sad_epu8(_mm256_xor_si256(d, bias), _mm256_setzero_si256()));
            total -= 32 * 128;
        }
        const __m128i half = _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
        total += _mm_cvtsi128_si64(half) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(half, half));
        for (; i < count; ++i)
            total += byTable_ ? table_[text[i]] : of(text[i]);
        return total;
    }

    // Adds a code's difference to the row of its high half.
    void put(std::size_t code, std::int8_t delta)
    {
        if (delta == 0)
            return;
        const auto high = static_cast<std::uint8_t>(code >> 4);
        std::size_t r = 0;
        while (r < rowCount_ && rows_[r].high != high)
            ++r;
        if (r == rowCount_)
            rows_[rowCount_++] = {high, {}};
        rows_[r].deltas[code & 0xFu] = delta;
    }

    struct Row {
        std::uint8_t high;
        std::array<std::int8_t, 16> deltas;
    };
    std::array<Row, 16> rows_{};
    std::size_t rowCount_ = 0;
#endif

    int of(unsigned char letter) const
    {
        int d = letter == ' ' ? spaceDelta_ : 0;
        for (const CharEntity& e : charEntities)
            d += letter == e.code ? static_cast<int>(e.text.size()) - 1 : 0;
        return d;
    }

    std::int8_t spaceDelta_;
    bool byTable_;
    std::array<std::int8_t, 256> table_{};
};

// Exactly what a segment writes with a fixed-layout template.
template <std::size_t W>
std::size_t fixedSize(const Segment& segment, const FixedLines<W>& lines, CodeForm form)
{
    const std::size_t plainLength = lines.plainLength();
    const std::string_view letters = segment.letters;
    if (letters.size() < 2 || segment.skip >= letters.size())
        return 0;
    const auto* text = reinterpret_cast<const unsigned char*>(letters.data()) + segment.skip;
    const std::size_t written = letters.size() - segment.skip;
    const LineDeltas deltas(plainLength, lines.spaceLength(), CodePageLetters::get(form.utf8), form.utf8);
    const std::int64_t delta = deltas.sum(text, written);
    return static_cast<std::size_t>(static_cast<std::int64_t>(written * plainLength) + delta);
}

} // namespace ombrix::writer
