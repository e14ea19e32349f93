// SPDX-License-Identifier: MIT
#include "core/ramp/straight_digits.h"

#include "core/base/simd.h"
#include "core/hex.h"

#include <bit>

#if OMBRIX_AVX2
#include <immintrin.h>
#endif

namespace ombrix::ramp {

#if OMBRIX_AVX2
namespace {

bool hasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// One channel at four positions i, a 64-bit lane each: h = ⌊i · step53 / 2⌋ + 2^(shift − 2),
// so that h >> k, with k = shift − 1, is ⌊(i · step53 + 2^k) / 2^shift⌋: the magnitude rounded
// half up, which is rounded half to even wherever no product lies exactly halfway (see
// mayLieHalfway()). Halved, the product and its half stay below 2^64 all along the ramp, and
// the next four positions' h is h + 2 · step53 exactly. A falling channel keeps ~h instead,
// which steps down by as much, and whose ~h >> k is 2^(64 − k) − 1 less the magnitude: its
// start is taken that far down (modulo 2^16, where the values are formed).
struct Channel {
    __m256i h, step;
    __m128i shift;  // k less the 16-bit place of the channel's value in the line
    std::uint16_t base;
};

// A product i · step53 equal to (2j − 1) · 2^k needs step53's odd part to divide 2j − 1, at
// most 511 (see ExactChanges).
bool mayLieHalfway(const ColourRamp::ExactStep& s)
{
    return s.step53 != 0 && (s.step53 >> std::countr_zero(s.step53)) <= 511;
}

__attribute__((target("avx2"))) Channel channelOf(const ColourRamp::ExactStep& s, int place)
{
    const auto start = static_cast<std::uint16_t>(s.start);
    if (s.step53 == 0)
        return {_mm256_setzero_si256(), _mm256_setzero_si256(), _mm_cvtsi32_si128(0), start};
    const int k = s.shift - 1;
    const std::uint64_t flip = s.negative ? ~std::uint64_t{0} : 0;
    const std::uint64_t quarter = std::uint64_t{1} << (k - 1);
    const auto lane = [&](std::uint64_t i) { return static_cast<long long>((((i * s.step53) >> 1) + quarter) ^ flip); };
    const std::uint64_t step = s.negative ? 0 - 2 * s.step53 : 2 * s.step53;
    const std::uint64_t below = s.negative ? (std::uint64_t{1} << (64 - k)) - 1 : 0;
    return {_mm256_set_epi64x(lane(3), lane(2), lane(1), lane(0)), _mm256_set1_epi64x(static_cast<long long>(step)),
            _mm_cvtsi32_si128(k - 16 * place), static_cast<std::uint16_t>(start - below)};
}

__attribute__((target("avx2"))) __m256i next(Channel& c)
{
    const __m256i shifted = _mm256_srl_epi64(c.h, c.shift);
    c.h = _mm256_add_epi64(c.h, c.step);
    return shifted;
}

// Each position's three values side by side in 16-bit places 0 to 2 of its line (a blend of
// the three shifted lanes, each holding its value in its own place), then split into nibbles,
// one a byte, the high one first (v · 0x1001 >> 4 for v below 256), made digits by one
// shuffle; place 3 takes the two bytes after the digits.
__attribute__((target("avx2"))) void fill(Channel (&c)[3], std::uint64_t after, std::int64_t count,
                                          std::uint64_t* lines)
{
    const __m256i digits = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(hexDigits.data())));
    const __m256i bases = _mm256_set1_epi64x(static_cast<long long>(c[0].base | std::uint64_t{c[1].base} << 16
                                                                     | std::uint64_t{c[2].base} << 32));
    const __m256i afters = _mm256_set1_epi64x(static_cast<long long>(after));
    const __m256i split = _mm256_set1_epi16(0x1001);
    for (std::int64_t i = 0; i < count; i += 4) {
        const __m256i red = next(c[0]), green = next(c[1]), blue = next(c[2]);
        const __m256i places = _mm256_blend_epi16(_mm256_blend_epi16(red, green, 0x22), blue, 0x44);
        const __m256i values = _mm256_add_epi16(places, bases);
        const __m256i nibbles = _mm256_srli_epi16(_mm256_mullo_epi16(values, split), 4);
        const __m256i line = _mm256_blend_epi16(_mm256_shuffle_epi8(digits, nibbles), afters, 0x88);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(lines + i), line);
    }
}

__attribute__((target("avx2"))) void fillLines(const ColourRamp::ExactStep (&steps)[3], std::uint64_t after,
                                               std::int64_t count, std::uint64_t* lines)
{
    Channel c[3] = {channelOf(steps[0], 0), channelOf(steps[1], 1), channelOf(steps[2], 2)};
    fill(c, after, count, lines);
}

} // namespace

bool straightDigits(const ColourRamp& ramp, std::uint64_t after, std::uint64_t* lines)
{
    const ColourRamp::ExactStep steps[3] = {ramp.exactStep(0), ramp.exactStep(1), ramp.exactStep(2)};
    if (!hasAvx2() || mayLieHalfway(steps[0]) || mayLieHalfway(steps[1]) || mayLieHalfway(steps[2]))
        return false;
    fillLines(steps, after, ramp.span() + 1, lines);
    return true;
}

#else

bool straightDigits(const ColourRamp&, std::uint64_t, std::uint64_t*) { return false; }

#endif

} // namespace ombrix::ramp
