// SPDX-License-Identifier: MIT
#pragma once

// Arithmetic with a 64-bit significand, as x87 "extended" floating point does it,
// done with integers so that every compiler and processor gives the same results.
// The colour ramps depend on it: their worked values differ from plain double
// arithmetic in the last bit.

#include <cstdint>

namespace ombrix::ext {

/** ±significand · 2^exponent; the significand's top bit is set unless the value is zero. */
struct Extended {
    bool negative = false;
    std::uint64_t significand = 0;
    int exponent = 0;
};

/** a / b rounded to 64 significant bits, ties to even. |a| stays below 2^62, |b| below 2^61; b is not 0. */
Extended quotient(std::int64_t a, std::int64_t b);

/** x · k rounded to 64 significant bits, ties to even. */
Extended product(const Extended& x, std::int64_t k);

/** The exact value of a finite double. */
Extended fromDouble(double d);

/** x rounded to a double's 53 significant bits, ties to even (no subnormal results). */
double toDouble(const Extended& x);

/** x rounded to the nearest integer, ties to even; |x| stays below 2^62. */
std::int64_t roundToInt(const Extended& x);

/** The double that an extended division stores: a / b rounded to 64 bits, then to 53. */
inline double storedQuotient(std::int64_t a, std::int64_t b) { return toDouble(quotient(a, b)); }

/** Round(k · d) with the product formed at extended precision and not stored as a double. */
inline std::int64_t roundProduct(std::int64_t k, double d) { return roundToInt(product(fromDouble(d), k)); }

} // namespace ombrix::ext
