// SPDX-License-Identifier: MIT
#include "core/ramp/extended.h"
#include "core/ramp/colour_ramp.h"
#include "core/ramp/short_ramp_digits.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <stdexcept>
#include <utility>
#include <vector>

using namespace ombrix::ext;

namespace {

// Checks integer-built arithmetic that reproduces a 64-bit significand, and then the colour ramps
// that rest on it. The lower layer is compared with worked values and, where long double has the
// same significand, with the processor's own results. The ramp's red() is then held to that
// arithmetic, and in turn serves as the reference for exactChanges(), ChangeWalk and nextChange(),
// while value() is the reference for the digit tables. So when several tests fail together, the
// arithmetic is the first place to look. The random cases use fixed seeds, and failure messages
// carry the inputs.
struct RoundingCase {
    const char* name;
    std::int64_t k;
    std::int64_t a;
    std::int64_t b;
    std::int64_t expected;  // Round(k · stored(a / b))
};

class StoredProductRounding : public testing::TestWithParam<RoundingCase> {};

TEST_P(StoredProductRounding, RoundsLikeExtendedPrecision)
{
    const RoundingCase& c = GetParam();
    // Two roundings are under test: the quotient is first stored as a double, and its product with
    // k is then rounded to an integer, ties to even.
    EXPECT_EQ(roundProduct(c.k, storedQuotient(c.a, c.b)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(WorkedValues, StoredProductRounding,
    testing::Values(
        RoundingCase{"HalfRoundsToEvenUp", 1, 255, 2, 128},
        RoundingCase{"NegativeHalfRoundsToEven", 1, -255, 2, -128},
        RoundingCase{"HalfRoundsToEvenZero", 1, 1, 2, 0},
        RoundingCase{"StoredStepJustAboveFiveSixths", 3, 5, 6, 3},
        RoundingCase{"StoredStepJustAboveMinus247Sixths", 3, -247, 6, -123},
        RoundingCase{"StripColumn32HalfRoundsToEven", 32, -255, 192, -42},
        RoundingCase{"StripColumn160HalfRoundsToEven", 160, -255, 192, -212}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ExtendedQuotient, KeepsSixtyFourBitsWhereADoubleWouldRoundDown)
{
    // 193 / 90 at extended precision lies just above its exact value; times 45 that is just above 96.5.
    EXPECT_EQ(roundToInt(product(quotient(193, 90), 45)), 97);
    // The contrast that gives the case its worth: in double the product does not get above 96.5,
    // so it rounds to 96.
    EXPECT_EQ(std::nearbyint(193.0 / 90.0 * 45.0), 96.0);
}

TEST(ExtendedQuotient, ZeroAndSigns)
{
    EXPECT_EQ(roundToInt(quotient(0, 7)), 0);
    // 0.75 has an exact binary form, so the comparison needs no tolerance and only the sign can
    // differ.
    EXPECT_EQ(toDouble(quotient(-3, 4)), -0.75);
    EXPECT_EQ(toDouble(quotient(3, -4)), -0.75);
    EXPECT_EQ(toDouble(quotient(-3, -4)), 0.75);
}

TEST(ExtendedRoundToInt, TiesGoToEven)
{
    // Odd numbers halved give just the ties from -4.5 to 4.5; 2.5 must become 2 and 3.5 must
    // become 4. The reference nearbyint() follows the current rounding mode, which is to nearest
    // even by default.
    for (int twice = -9; twice <= 9; twice += 2) {
        const double half = twice / 2.0;
        EXPECT_EQ(roundToInt(fromDouble(half)), static_cast<std::int64_t>(std::nearbyint(half))) << half;
    }
}

#if LDBL_MANT_DIG == 64
// x87 long double has the 64-bit significand that these functions imitate.
TEST(ExtendedAgainstLongDouble, QuotientsProductsAndRoundingsAgree)
{
    std::mt19937_64 random(20261222);
    std::uniform_int_distribution<std::int64_t> numerator(-255, 255);
    std::uniform_int_distribution<std::int64_t> denominator(1, 40000);
    for (int run = 0; run < 200000; ++run) {
        const std::int64_t a = numerator(random);
        const std::int64_t b = denominator(random);
        // The range depends on this run's divisor, so that k is a position within a span of b,
        // both ends included.
        const std::int64_t k = std::uniform_int_distribution<std::int64_t>(0, b)(random);
        const long double quotientX87 = static_cast<long double>(a) / static_cast<long double>(b);
        // The cast rounds a second time, from 64 bits to 53. Dividing directly in double would
        // round once and could give a different last bit.
        const double stored = static_cast<double>(quotientX87);
        ASSERT_EQ(storedQuotient(a, b), stored) << a << "/" << b;
        const long double productX87 = static_cast<long double>(k) * static_cast<long double>(stored);
        ASSERT_EQ(roundProduct(k, stored), static_cast<std::int64_t>(std::nearbyintl(productX87)))
            << k << "*" << a << "/" << b;
        // The same product without the store in between: the quotient keeps its 64 bits, so this
        // can round differently from the stored one and is checked through quotient() and
        // product().
        const long double unstored = static_cast<long double>(k) * quotientX87;
        ASSERT_EQ(roundToInt(product(quotient(a, b), k)), static_cast<std::int64_t>(std::nearbyintl(unstored)))
            << k << "*" << a << "/" << b << " (kept extended)";
    }
}
#endif

} // namespace

namespace {

// The ramp's fast paths (exact below 2^11 positions, 128-bit above) against the plain
// extended arithmetic, on every channel, for spans on both sides of 2^11.
TEST(ColourRampAgainstExtended, EveryPositionRoundsAsTheExtendedProductDoes)
{
    std::mt19937_64 random(1251);
    for (int run = 0; run < 300; ++run) {
        const auto channel = [&] { return std::uniform_int_distribution<int>(0, 255)(random); };
        const int from = channel(), to = channel();
        const std::int64_t span = std::uniform_int_distribution<std::int64_t>(1, 40000)(random);
        // Only red differs between the ends, so red() alone shows the channel's rounding.
        const ombrix::ColourRamp ramp(ombrix::rgb(from, 0, 0), ombrix::rgb(to, 0, 0), span);
        const double step = storedQuotient(to - from, span);
        for (int sample = 0; sample < 200; ++sample) {
            const std::int64_t k = std::uniform_int_distribution<std::int64_t>(0, span)(random);
            // The product is rounded before the start value is added, and the order matters at
            // ties: from 1 with a product of 2.5 the result is 1 + 2 = 3, while rounding the sum
            // 3.5 would give 4.
            ASSERT_EQ(ramp.red(k), from + roundProduct(k, step)) << from << "->" << to << " span " << span << " at " << k;
        }
        // Both ends must be met exactly, even though the step is itself a rounded number and is
        // multiplied by the whole span.
        ASSERT_EQ(ramp.red(0), from);
        ASSERT_EQ(ramp.red(span), to);
    }
}

} // namespace

namespace {

TEST(ExtendedQuotient, DivisorsOfEverySizeDivideExactly)
{
    // The magnitude of this value, 2^63, does not fit in a signed 64-bit integer, so a plain
    // negation inside the division would overflow.
    const std::int64_t min = INT64_MIN;
    EXPECT_EQ(toDouble(quotient(1, min)), -std::ldexp(1.0, -63));
    EXPECT_EQ(toDouble(quotient(min, min)), 1.0);
    EXPECT_EQ(toDouble(quotient(INT64_MAX, INT64_MAX)), 1.0);
    // (2^62 − 1) / 2^62 needs 62 bits; with 2^61 + 1 as divisor the chunks of the long division shrink to one bit.
    EXPECT_EQ(toDouble(quotient((std::int64_t{1} << 62) - 1, std::int64_t{1} << 62)), 1.0 - std::ldexp(1.0, -62));
    // The quotient is a hair below 1.5, so the product is a hair below 1500 and must still round
    // to it.
    EXPECT_EQ(roundToInt(product(quotient(std::int64_t{3} << 60, (std::int64_t{1} << 61) + 1), 1000)), 1500);
}

#if LDBL_MANT_DIG == 64
TEST(ExtendedQuotient, WideDivisorsAgreeWithLongDouble)
{
    std::mt19937_64 random(61);
    for (int run = 0; run < 20000; ++run) {
        // The whole signed 64-bit range is used. A 64-bit significand holds each such integer
        // exactly, so the conversions to long double lose nothing and only the division rounds.
        const auto a = static_cast<std::int64_t>(random());
        // Setting the lowest bit keeps the number from being zero before the shift; shifting by 0
        // to 4 places varies the divisor's width and keeps its sign.
        const auto b = static_cast<std::int64_t>(random() | 1) >> std::uniform_int_distribution<int>(0, 4)(random);
        const long double x87 = static_cast<long double>(a) / static_cast<long double>(b);
        ASSERT_EQ(storedQuotient(a, b), static_cast<double>(x87)) << a << "/" << b;
    }
}
#endif

TEST(ExtendedLimits, ZeroDivisorHugeResultsAndWildExponentsAreRefused)
{
    EXPECT_THROW(quotient(1, 0), std::domain_error);
    // The lone top bit is the smallest normalised significand. The value is the significand times
    // two to the exponent, so exponent 0 means 2^63, one more than INT64_MAX.
    const std::uint64_t top = std::uint64_t{1} << 63;
    EXPECT_THROW(roundToInt(Extended{false, top, 0}), std::out_of_range);  // 2^63
    EXPECT_THROW(roundToInt(Extended{true, top, 64}), std::out_of_range);
    EXPECT_EQ(roundToInt(quotient(INT64_MAX, 1)), INT64_MAX);
    // 2^63 times 2^-126 is 2^-63: a tiny value rounds to zero and is not an error, unlike a huge
    // one.
    EXPECT_EQ(roundToInt(Extended{false, top, -126}), 0);
    // Three times 2^63 needs 65 bits, so normalising it would raise an exponent that is already
    // INT_MAX.
    EXPECT_THROW(product(Extended{false, top, INT_MAX}, 3), std::out_of_range);
    EXPECT_THROW(toDouble(Extended{false, top, INT_MAX}), std::out_of_range);
    EXPECT_THROW(fromDouble(std::nan("")), std::domain_error);
}

TEST(ColourRampLimits, EqualEndsKeepTheirValueAtEveryPosition)
{
    // The spans lie on both sides of 2^11, where the ramp changes its way of computing. At span 1
    // the middle position falls together with 0, which does no harm.
    for (const std::int64_t span : {std::int64_t{1}, std::int64_t{192}, std::int64_t{2048}, std::int64_t{1} << 40}) {
        const ombrix::ColourRamp ramp(0x123456u, 0x12FF56u, span);  // red and blue equal, green rising
        for (const std::int64_t k : {std::int64_t{0}, std::int64_t{1}, span / 2, span}) {
            EXPECT_EQ(ramp.red(k), 0x56) << span << " at " << k;
            EXPECT_EQ(ramp.blue(k), 0x12) << span << " at " << k;
        }
        EXPECT_EQ(ramp.green(0), 0x34);
        EXPECT_EQ(ramp.green(span), 0xFF);
    }
}

TEST(ColourRampLimits, RefusesASpanBelowOne)
{
    EXPECT_THROW(ombrix::ColourRamp(0, 0xFFFFFFu, 0), std::invalid_argument);
    EXPECT_THROW(ombrix::ColourRamp(0, 0xFFFFFFu, -5), std::invalid_argument);
    // The limit is exclusive: a span equal to it is already too long for exactChanges().
    EXPECT_THROW(ombrix::ColourRamp(0, 1, ombrix::ColourRamp::exactLimit).exactChanges(0), std::invalid_argument);
}

// The change positions by exact integer arithmetic visit exactly the per-position values.
TEST(ExactChanges, WalkThroughEveryPositionsValue)
{
    std::mt19937_64 random(2047);
    for (int run = 0; run < 400; ++run) {
        std::uniform_int_distribution<int> byte(0, 255);
        const auto from = static_cast<ombrix::TColor>(byte(random));
        const auto to = static_cast<ombrix::TColor>(run % 4 == 0 ? byte(random) % 3 : byte(random));
        const std::int64_t span = std::uniform_int_distribution<std::int64_t>(1, 2047)(random);
        const ombrix::ColourRamp ramp(from, to, span);
        std::vector<std::pair<std::int64_t, int>> changes;
        // The bound is one past the last position, since a span has span + 1 positions, both ends
        // counted.
        ramp.exactChanges(0).forEach(span + 1, [&](std::int64_t at, int value) { changes.emplace_back(at, value); });
        // The first entry must be at position 0 and carry the starting value; it replaces the
        // placeholder 0 that the loop below begins with.
        ASSERT_EQ(changes.front().first, 0);
        std::size_t next = 0;
        int value = 0;
        for (std::int64_t k = 0; k <= span; ++k) {
            while (next < changes.size() && changes[next].first == k)
                value = changes[next++].second;
            ASSERT_EQ(value, ramp.red(k)) << from << "->" << to << " span " << span << " at " << k;
        }
        // An entry out of order or past the span is not consumed by the loop, and shows up here.
        ASSERT_EQ(next, changes.size());
    }
}

} // namespace

namespace {

// Walking a long ramp from change to change, by the carried quotients and by nextChange()
// alone, from position 0 or 1, visits exactly the per-position values. Steps of a power of
// two put products exactly on the halfway thresholds, where the exact search has to decide.
TEST(ChangeWalk, LongRampsVisitEveryPositionsValue)
{
    std::mt19937_64 random(2048);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int run = 0; run < 60; ++run) {
        const int from = byte(random);
        // Runs take turns: a difference of one, which gives very few changes, a mirrored value,
        // and otherwise a free choice.
        const int to = run % 5 == 0 ? from + (from < 255 ? 1 : -1) : run % 5 == 1 ? 255 - from : byte(random);
        // The shift of at least 11 keeps even equal ends at a span of 2048 or more. In run 0 the
        // difference is 1 and the span 2 << 11 = 4096, so position 2048 has a product of exactly
        // one half; that rounds to 0, and the change comes only at 2049.
        const std::int64_t span = run % 6 == 0 ? std::int64_t{std::abs(to - from) + 1} << (11 + run % 4)
                                               : std::uniform_int_distribution<std::int64_t>(2048, 70000)(random);
        const ombrix::ColourRamp ramp(ombrix::rgb(from, 0, 0), ombrix::rgb(to, 0, 0), span);
        const std::int64_t first = run % 2;
        ombrix::ChangeWalk walk(ramp, 0, first);
        ombrix::ChannelChange carried = walk.next();
        // The search keeps no state of its own: it is given the channel, the position and the
        // value there, while the walk carries its state from one change to the next.
        ombrix::ChannelChange searched = ramp.nextChange(0, first, ramp.red(first));
        int value = ramp.red(first);
        for (std::int64_t k = first; k <= span; ++k) {
            ASSERT_EQ(carried.position, searched.position) << from << "->" << to << " span " << span << " after " << k;
            ASSERT_EQ(carried.value, searched.value);
            if (k == carried.position) {
                // The value is updated before the search goes on, because nextChange() has to be
                // given the value that holds at k.
                value = carried.value;
                carried = walk.next();
                searched = ramp.nextChange(0, k, value);
            }
            ASSERT_EQ(value, ramp.red(k)) << from << "->" << to << " span " << span << " at " << k;
        }
        // With no change left, the reported position is one past the span, which the loop does not
        // reach.
        ASSERT_EQ(carried.position, span + 1);
    }
}

} // namespace

namespace {

// The digits that a short ramp's table holds at a position: its three values in hexadecimal,
// then the two bytes that follow them.
std::string expectedDigits(const ombrix::ColourRamp& ramp, std::int64_t at)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string line;
    for (int c = 0; c < 3; ++c) {
        const int v = ramp.value(c, at);
        // High digit first: a value of 180 is 11 · 16 + 4 and gives B4.
        line += {hex[v >> 4], hex[v & 15]};
    }
    return line + "\r\n";
}

std::string lineOf(std::uint64_t digits)
{
    // Copying the bytes in memory order, not by shifting, shows the text just as it would stand
    // once the number is written out.
    std::string line(8, '\0');
    std::memcpy(line.data(), &digits, 8);
    return line;
}

// Spans that put products exactly halfway between two values (steps of a power of two, or a
// small odd number over one), and any.
std::int64_t shortSpan(std::mt19937_64& random, int difference)
{
    // Equal ends would otherwise give a span of 0, which the ramp refuses.
    const int magnitude = std::max(1, std::abs(difference));
    switch (std::uniform_int_distribution<int>(0, 3)(random)) {
    // A difference of 100 shifted by 3 gives a span of 800 and a step of 1/8, so position 4 falls
    // exactly on one half.
    case 0: return std::min<std::int64_t>(2047, std::int64_t{magnitude} << std::uniform_int_distribution<int>(0, 3)(random));
    case 1: return std::uniform_int_distribution<std::int64_t>(1, 12)(random);
    default: return std::uniform_int_distribution<std::int64_t>(1, 2047)(random);
    }
}

// Each position's digits in the table, by the position's own value, filled either way: straight
// from each product (where the processor has AVX2) and change by change.
TEST(RampDigits, ShortRampsHoldEveryPositionsValue)
{
    // In little-endian memory the top two bytes come last, as CR and LF. The lower six are filler
    // that must not show through in the table's digits.
    const std::uint64_t after = std::uint64_t{0x0A0D} << 48 | 0x123456789ABCu;  // only "\r\n" is kept
    std::mt19937_64 random(1999);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int run = 0; run < 600; ++run) {
        const int from[3] = {byte(random), byte(random), byte(random)};
        int to[3];
        for (int c = 0; c < 3; ++c) {
            // Shifted by channel, so that one ramp mixes equal, neighbouring, mirrored and free
            // ends, and the three channels change at different positions.
            const int kind = (run + c) % 5;
            to[c] = kind == 0 ? from[c] : kind == 1 ? std::clamp(from[c] + (run % 2 ? 1 : -1), 0, 255)
                  : kind == 2 ? 255 - from[c] : byte(random);
        }
        // The span is fitted to one channel, a different one each run, so that the exact ties
        // reach all three in turn.
        const std::int64_t span = shortSpan(random, to[run % 3] - from[run % 3]);
        const ombrix::ColourRamp ramp(ombrix::rgb(from[0], from[1], from[2]), ombrix::rgb(to[0], to[1], to[2]), span);
        const ombrix::ramp::RampDigits fastest(ramp, after);
        // The tag forces the filling change by change, so that this way is tested also where the
        // other constructor would choose the direct one.
        const ombrix::ramp::RampDigits byChanges(ramp, after, ombrix::ramp::RampDigits::ByChanges{});
        for (std::int64_t k = 0; k <= span; ++k) {
            const std::string expected = expectedDigits(ramp, k);
            ASSERT_EQ(lineOf(fastest.digits(k)), expected) << "run " << run << ", span " << span << " at " << k;
            ASSERT_EQ(lineOf(byChanges.digits(k)), expected) << "run " << run << ", span " << span << " at " << k;
        }
    }
}

} // namespace
