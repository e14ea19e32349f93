// SPDX-License-Identifier: MIT
#include "core/ramp/extended.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace ombrix::ext {
namespace {

// std::bit_cast for the two types here; emscripten's libc++ has no std::bit_cast.
template <typename To, typename From>
To bitCast(const From& from)
{
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

// An unsigned 128-bit magnitude, kept portable (no compiler extension needed).
struct U128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
};

U128 multiply(std::uint64_t a, std::uint64_t b)
{
#if defined(__SIZEOF_INT128__)
    __extension__ typedef unsigned __int128 Wide;
    const Wide product = static_cast<Wide>(a) * b;
    return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
    const std::uint64_t aLo = a & 0xFFFFFFFFu, aHi = a >> 32;
    const std::uint64_t bLo = b & 0xFFFFFFFFu, bHi = b >> 32;
    const std::uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
    const std::uint64_t middle = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
    return {hh + (lh >> 32) + (hl >> 32) + (middle >> 32), (middle << 32) | (ll & 0xFFFFFFFFu)};
#endif
}

int bitLength(const U128& v)
{
    return v.hi != 0 ? 128 - std::countl_zero(v.hi) : 64 - std::countl_zero(v.lo);
}

// (v << count) | low, for 0 < count < 64 and low below 2^count.
U128 shiftIn(const U128& v, int count, std::uint64_t low)
{
    return {(v.hi << count) | (v.lo >> (64 - count)), (v.lo << count) | low};
}

// Rounds magnitude · 2^exponent to 64 significant bits, ties to even. `sticky` says that
// nonzero bits follow below the magnitude; callers supply at least two bits beyond 64 then.
Extended roundTo64(bool negative, U128 magnitude, bool sticky, int exponent)
{
    const int length = bitLength(magnitude);
    if (length == 0)
        return {};
    if (length <= 64) {
        const int shift = 64 - length;
        return {negative, magnitude.lo << shift, exponent - shift};
    }
    const int drop = length - 64;  // 1 ... 64
    std::uint64_t kept = drop == 64 ? magnitude.hi : (magnitude.hi << (64 - drop)) | (magnitude.lo >> drop);
    const std::uint64_t rest = drop == 64 ? magnitude.lo : magnitude.lo & ((std::uint64_t{1} << drop) - 1);
    const std::uint64_t half = std::uint64_t{1} << (drop - 1);
    const bool up = rest > half || (rest == half && (sticky || (kept & 1u) != 0));
    exponent += drop;
    if (up && ++kept == 0) {
        kept = std::uint64_t{1} << 63;
        ++exponent;
    }
    return {negative, kept, exponent};
}

void checkExponent(const Extended& x)
{
    if (x.exponent > maxExponent || x.exponent < -maxExponent)
        throw std::out_of_range("Exponent out of range");
}

std::uint64_t magnitudeOf(std::int64_t v) { return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v); }

} // namespace

Extended quotient(std::int64_t a, std::int64_t b)
{
    if (b == 0)
        throw std::domain_error("Division by zero");
    const std::uint64_t divisor = magnitudeOf(b);
    const std::uint64_t whole = magnitudeOf(a) / divisor;
    std::uint64_t rest = magnitudeOf(a) % divisor;
    if (whole == 0 && rest == 0)
        return {};
    U128 bits{0, whole};
    int exponent = 0;
    // Long division in chunks as wide as the divisor leaves room for, until at least two
    // bits beyond the significand are known; a divisor of 2^61 or more leaves room for one
    // bit at a time, with the remainder's carry kept apart.
    const int chunk = 62 - (64 - std::countl_zero(divisor));
    while (bitLength(bits) < 66) {
        std::uint64_t digits = 0;
        if (chunk > 0) {
            const std::uint64_t shifted = rest << chunk;
            digits = shifted / divisor;
            rest = shifted % divisor;
        } else {
            const bool carry = (rest >> 63) != 0;
            rest <<= 1;
            if (carry || rest >= divisor) {
                rest -= divisor;  // modulo 2^64: with a carry the remainder was rest + 2^64
                digits = 1;
            }
        }
        const int count = chunk > 0 ? chunk : 1;
        bits = shiftIn(bits, count, digits);
        exponent -= count;
    }
    return roundTo64((a < 0) != (b < 0), bits, rest != 0, exponent);
}

Extended product(const Extended& x, std::int64_t k)
{
    checkExponent(x);
    return roundTo64(x.negative != (k < 0), multiply(x.significand, magnitudeOf(k)), false, x.exponent);
}

Extended fromDouble(double d)
{
    if (!std::isfinite(d))
        throw std::domain_error("Not a finite number");
    const auto raw = bitCast<std::uint64_t>(d);
    const bool negative = (raw >> 63) != 0;
    const int biased = static_cast<int>((raw >> 52) & 0x7FFu);
    std::uint64_t significand = raw & ((std::uint64_t{1} << 52) - 1);
    int exponent = -1074;
    if (biased != 0) {
        significand |= std::uint64_t{1} << 52;
        exponent = biased - 1075;
    }
    return roundTo64(negative, U128{0, significand}, false, exponent);
}

double toDouble(const Extended& x)
{
    if (x.significand == 0)
        return x.negative ? -0.0 : 0.0;
    checkExponent(x);
    std::uint64_t kept = x.significand >> 11;
    const std::uint64_t rest = x.significand & 0x7FFu;
    int exponent = x.exponent + 11;
    if (rest > 0x400u || (rest == 0x400u && (kept & 1u) != 0))
        ++kept;
    if (kept == (std::uint64_t{1} << 53)) {
        kept >>= 1;
        ++exponent;
    }
    // kept · 2^exponent with 2^52 <= kept < 2^53: a normal double's bits unless it falls
    // outside their exponent range.
    const int biased = exponent + 1075;
    if (biased < 1 || biased > 2046) {
        const double magnitude = std::ldexp(static_cast<double>(kept), exponent);
        return x.negative ? -magnitude : magnitude;
    }
    const std::uint64_t sign = x.negative ? std::uint64_t{1} << 63 : 0;
    return bitCast<double>(sign | (static_cast<std::uint64_t>(biased) << 52) | (kept & ((std::uint64_t{1} << 52) - 1)));
}

std::int64_t roundToInt(const Extended& x)
{
    if (x.significand == 0 || x.exponent < -65)
        return 0;
    if (x.exponent >= 0)  // 2^63 or more
        throw std::out_of_range("Value too large for a 64-bit integer");
    std::uint64_t whole = 0;
    if (x.exponent == -64 || x.exponent == -65) {
        // Below one: at least a half when the exponent is -64 (the top bit is set).
        const bool aboveHalf = x.exponent == -64 && x.significand != (std::uint64_t{1} << 63);
        whole = aboveHalf ? 1 : 0;
    } else {
        const int shift = -x.exponent;
        whole = x.significand >> shift;
        const std::uint64_t rest = x.significand & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        if (rest > half || (rest == half && (whole & 1u) != 0))
            ++whole;
    }
    if (whole >> 63 != 0)
        throw std::out_of_range("Value too large for a 64-bit integer");
    const auto value = static_cast<std::int64_t>(whole);
    return x.negative ? -value : value;
}

} // namespace ombrix::ext
