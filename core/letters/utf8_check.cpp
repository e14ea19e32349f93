// SPDX-License-Identifier: MIT
#include "core/letters/utf8_check.h"

#include "core/base/simd.h"
#include "core/letters/utf8.h"

#include <cstdint>
#include <cstring>

#if OMBRIX_AVX2  // core_bench BM_GradientHtmlMixed/1000000: 24.0 ms, 26.2 ms without (32 instructions a letter, not 2.6)
#include <immintrin.h>
#endif

namespace ombrix::letters {
namespace {

// From `from`, a character's start with every byte before it checked, to the first bad byte.
std::optional<std::size_t> plainFrom(std::string_view text, std::size_t from)
{
    const char* p = text.data() + from;
    const char* const end = text.data() + text.size();
    while (p != end) {
        // Eight ASCII bytes at a time.
        std::uint64_t eight = 0;
        if (end - p >= 8 && (std::memcpy(&eight, p, 8), (eight & 0x8080808080808080u) == 0)) {
            p += 8;
            continue;
        }
        const unsigned length = wellFormedLength(p, end);
        if (length == 0)
            return static_cast<std::size_t>(p - text.data());
        p += length;
    }
    return std::nullopt;
}

#if OMBRIX_AVX2
// Where a check can go on by the plain path after the vector path found the bytes before
// `at` free of errors that lie wholly before it: the last lead or ASCII byte of the three
// before, whose sequence may run past `at`, or `at` itself.
std::size_t resumeBefore(std::string_view text, std::size_t at)
{
    for (std::size_t back = 1; back <= 3 && back <= at; ++back) {
        if ((static_cast<unsigned char>(text[at - back]) & 0xC0u) != 0x80u)
            return at - back;
    }
    return at;
}

bool hasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// Keiser and Lemire's check ("Validating UTF-8 in less than one instruction per byte", 2021):
// each byte's error classes from its own high nibble and its predecessor's two nibbles, ANDed,
// and the third and fourth bytes of a sequence from the bytes two and three before.
constexpr char tooShort = 1 << 0, tooLong = 1 << 1, overlong3 = 1 << 2, tooLarge = 1 << 3, surrogate = 1 << 4,
               overlong2 = 1 << 5, tooLarge1000 = 1 << 6, overlong4 = 1 << 6;
constexpr char twoConts = static_cast<char>(1 << 7);
constexpr char carry = tooShort | tooLong | twoConts;

__attribute__((target("avx2"))) __m256i table(const char (&t)[16])
{
    return _mm256_setr_epi8(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9], t[10], t[11], t[12], t[13],
                            t[14], t[15], t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9], t[10], t[11],
                            t[12], t[13], t[14], t[15]);
}

constexpr char firstHigh[16] = {tooLong, tooLong, tooLong, tooLong, tooLong, tooLong, tooLong, tooLong,
                                twoConts, twoConts, twoConts, twoConts, tooShort | overlong2, tooShort,
                                tooShort | overlong3 | surrogate, tooShort | tooLarge | tooLarge1000 | overlong4};
constexpr char large = carry | tooLarge | tooLarge1000;
constexpr char firstLow[16] = {carry | overlong3 | overlong2 | overlong4, carry | overlong2, carry, carry,
                               carry | tooLarge, large, large, large, large, large, large, large, large,
                               large | surrogate, large, large};
constexpr char secondHigh[16] = {tooShort, tooShort, tooShort, tooShort, tooShort, tooShort, tooShort, tooShort,
                                 tooLong | overlong2 | twoConts | overlong3 | tooLarge1000 | overlong4,
                                 tooLong | overlong2 | twoConts | overlong3 | tooLarge,
                                 tooLong | overlong2 | twoConts | surrogate | tooLarge,
                                 tooLong | overlong2 | twoConts | surrogate | tooLarge,
                                 tooShort, tooShort, tooShort, tooShort};

// The bytes' errors given the 32 bytes before them; zero where there is none.
__attribute__((target("avx2"))) __m256i errors(__m256i input, __m256i previous)
{
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i joined = _mm256_permute2x128_si256(previous, input, 0x21);
    const __m256i prev1 = _mm256_alignr_epi8(input, joined, 15);
    const __m256i prev2 = _mm256_alignr_epi8(input, joined, 14);
    const __m256i prev3 = _mm256_alignr_epi8(input, joined, 13);
    const __m256i high1 = _mm256_shuffle_epi8(table(firstHigh), _mm256_and_si256(_mm256_srli_epi16(prev1, 4), nibble));
    const __m256i low1 = _mm256_shuffle_epi8(table(firstLow), _mm256_and_si256(prev1, nibble));
    const __m256i high2 = _mm256_shuffle_epi8(table(secondHigh), _mm256_and_si256(_mm256_srli_epi16(input, 4), nibble));
    const __m256i special = _mm256_and_si256(_mm256_and_si256(high1, low1), high2);
    // Only 111xxxxx two before and 1111xxxx three before reach 0x80 by these subtractions.
    const __m256i third = _mm256_subs_epu8(prev2, _mm256_set1_epi8(static_cast<char>(0xE0 - 0x80)));
    const __m256i fourth = _mm256_subs_epu8(prev3, _mm256_set1_epi8(static_cast<char>(0xF0 - 0x80)));
    const __m256i must23 = _mm256_and_si256(_mm256_or_si256(third, fourth), _mm256_set1_epi8(static_cast<char>(0x80)));
    return _mm256_xor_si256(must23, special);
}

// The offset up to which the blocks of 32 bytes hold no error wholly before it (a sequence
// may still run unfinished past it), or the start of the first block with one.
__attribute__((target("avx2"))) std::size_t cleanBlocks(std::string_view text)
{
    const char* const data = text.data();
    __m256i previous = _mm256_setzero_si256();
    std::size_t at = 0;
    for (; text.size() - at >= 32; at += 32) {
        const __m256i input = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + at));
        const __m256i found = errors(input, previous);
        if (!_mm256_testz_si256(found, found))
            return at;
        previous = input;
    }
    return at;
}
#endif

} // namespace

std::optional<std::size_t> firstInvalidBytePlain(std::string_view text) { return plainFrom(text, 0); }

std::optional<std::size_t> firstInvalidByte(std::string_view text)
{
#if OMBRIX_AVX2
    if (hasAvx2())
        return plainFrom(text, resumeBefore(text, cleanBlocks(text)));
#endif
    return plainFrom(text, 0);
}

} // namespace ombrix::letters
