// SPDX-License-Identifier: MIT
#include "core/extended.h"
#include "core/ramp.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>

using namespace ombrix::ext;

namespace {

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
    EXPECT_EQ(std::nearbyint(193.0 / 90.0 * 45.0), 96.0);
}

TEST(ExtendedQuotient, ZeroAndSigns)
{
    EXPECT_EQ(roundToInt(quotient(0, 7)), 0);
    EXPECT_EQ(toDouble(quotient(-3, 4)), -0.75);
    EXPECT_EQ(toDouble(quotient(3, -4)), -0.75);
    EXPECT_EQ(toDouble(quotient(-3, -4)), 0.75);
}

TEST(ExtendedRoundToInt, TiesGoToEven)
{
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
        const std::int64_t k = std::uniform_int_distribution<std::int64_t>(0, b)(random);
        const long double quotientX87 = static_cast<long double>(a) / static_cast<long double>(b);
        const double stored = static_cast<double>(quotientX87);
        ASSERT_EQ(storedQuotient(a, b), stored) << a << "/" << b;
        const long double productX87 = static_cast<long double>(k) * static_cast<long double>(stored);
        ASSERT_EQ(roundProduct(k, stored), static_cast<std::int64_t>(std::nearbyintl(productX87)))
            << k << "*" << a << "/" << b;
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
        const ombrix::ColourRamp ramp(ombrix::rgb(from, 0, 0), ombrix::rgb(to, 0, 0), span);
        const double step = storedQuotient(to - from, span);
        for (int sample = 0; sample < 200; ++sample) {
            const std::int64_t k = std::uniform_int_distribution<std::int64_t>(0, span)(random);
            ASSERT_EQ(ramp.red(k), from + roundProduct(k, step)) << from << "->" << to << " span " << span << " at " << k;
        }
        ASSERT_EQ(ramp.red(0), from);
        ASSERT_EQ(ramp.red(span), to);
    }
}

} // namespace
