// SPDX-License-Identifier: MIT
#pragma once

// Arithmetic with a 64-bit significand, as x87 "extended" floating point does it,
// done with integers so that every compiler and processor gives the same results.
// The colour ramps depend on it: their worked values differ from plain double
// arithmetic in the last bit.

#include <cstdint>

namespace ombrix::ext {

/** Exponents that the functions below take; a value outside is refused with std::out_of_range. */
inline constexpr int maxExponent = 1 << 20;

/** ±significand · 2^exponent; the significand's top bit is set unless the value is zero. */
struct Extended {
    bool negative = false;
    std::uint64_t significand = 0;
    int exponent = 0;
};

/** a / b rounded to 64 significant bits, ties to even. Throws std::domain_error when b is 0. */
Extended quotient(std::int64_t a, std::int64_t b);

/** x · k rounded to 64 significant bits, ties to even. */
Extended product(const Extended& x, std::int64_t k);

/** The exact value of a finite double; throws std::domain_error for an infinity or NaN. */
Extended fromDouble(double d);

/** x rounded to a double's 53 significant bits, ties to even (no subnormal results). */
double toDouble(const Extended& x);

/** x rounded to the nearest integer, ties to even. Throws std::out_of_range when that
 *  lies outside ±(2^63 − 1). */
std::int64_t roundToInt(const Extended& x);

/** The double that an extended division stores: a / b rounded to 64 bits, then to 53. */
inline double storedQuotient(std::int64_t a, std::int64_t b) { return toDouble(quotient(a, b)); }

/** Round(k · d) with the product formed at extended precision and not stored as a double. */
inline std::int64_t roundProduct(std::int64_t k, double d) { return roundToInt(product(fromDouble(d), k)); }

} // namespace ombrix::ext
