// SPDX-License-Identifier: MIT
// The perceptual ramps against a model of our own written here from Ottosson's published
// definition with the C library's pow, cbrt, atan2, sin and cos: within one unit per channel.
#include "core/ramp/colour_walk.h"
#include "core/ramp/oklab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <tuple>

using namespace ombrix;
using namespace ombrix::ramp;

namespace {

// Blends two colours in double precision and holds PerceptualSegment to the result at sampled
// positions. modelAt takes both ends to Model coordinates through toLinear and modelLab,
// interpolates them either as plain coordinates or as chroma and hue, and returns through modelRgb
// and toByte. The other tests need no model: they check known coordinates, the round trip, the
// direction of the hue and the exact end colours.
struct Model {
    double l, a, b;
};

double toLinear(int byte)
{
    const double v = byte / 255.0;
    // The curve has a straight foot and a power part. Bytes 0 to 10 use the foot, since 10 / 255
    // is about 0.0392, and 11 / 255, about 0.0431, is already past the limit.
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

int toByte(double linear)
{
    // A blend of two displayable colours can leave the displayable range, so a channel may come
    // out below 0 or above 1. Without the clamp it would become a byte outside 0 ... 255.
    const double clipped = std::clamp(linear, 0.0, 1.0);
    const double v = clipped <= 0.0031308 ? 12.92 * clipped : 1.055 * std::pow(clipped, 1 / 2.4) - 0.055;
    return static_cast<int>(std::lround(v * 255));
}

Model modelLab(TColor c)
{
    const double r = toLinear(red(c)), g = toLinear(green(c)), b = toLinear(blue(c));
    // Each row of weights sums to 1, so a grey gives three equal roots, and the a and b made from
    // them vanish but for rounding.
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s, 1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

TColor modelRgb(const Model& lab)
{
    // The cube undoes modelLab's cube root. An integer exponent keeps the sign of a negative base,
    // which a fractional one would turn into NaN.
    const double l = std::pow(lab.l + 0.3963377774 * lab.a + 0.2158037573 * lab.b, 3);
    const double m = std::pow(lab.l - 0.1055613458 * lab.a - 0.0638541728 * lab.b, 3);
    const double s = std::pow(lab.l - 0.0894841775 * lab.a - 1.2914855480 * lab.b, 3);
    return rgb(toByte(4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s),
               toByte(-1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s),
               toByte(-0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s));
}

TColor modelAt(TColor from, TColor to, double t, bool polar)
{
    const Model p = modelLab(from), q = modelLab(to);
    if (!polar)
        return modelRgb({p.l + t * (q.l - p.l), p.a + t * (q.a - p.a), p.b + t * (q.b - p.b)});
    const double c0 = std::hypot(p.a, p.b), c1 = std::hypot(q.a, q.b);
    double h0 = std::atan2(p.b, p.a), h1 = std::atan2(q.b, q.a);
    // An end without chroma has only rounding noise for a hue, so it borrows the other end's. With
    // two greys both hues become equal and the turn is zero.
    if (c0 < 1e-6)
        h0 = h1;
    if (c1 < 1e-6)
        h1 = h0;
    // For example, from 350° to 10° the plain difference is -340°, and the remainder makes it
    // +20°.
    double dh = std::remainder(h1 - h0, 2 * std::numbers::pi);  // the shorter way round
    const double c = c0 + t * (c1 - c0), h = h0 + t * dh;
    return modelRgb({p.l + t * (q.l - p.l), c * std::cos(h), c * std::sin(h)});
}

bool withinOne(TColor x, TColor y)
{
    return std::abs(red(x) - red(y)) <= 1 && std::abs(green(x) - green(y)) <= 1 && std::abs(blue(x) - blue(y)) <= 1;
}

TEST(Oklab, EveryPositionWithinOneUnitOfTheModel)
{
    std::mt19937_64 random(2020);
    for (const bool polar : {false, true}) {
        for (int round = 0; round < 4000; ++round) {
            const auto from = static_cast<TColor>(random() & 0xFFFFFF);
            // Every fifth round ends in mid grey, which random colours would hardly hit, so that
            // the borrowed hue is exercised too.
            const TColor to = round % 5 == 0 ? rgb(128, 128, 128) : static_cast<TColor>(random() & 0xFFFFFF);
            const PerceptualSegment segment(from, to, polar);
            const int span = 1 + static_cast<int>(random() % 40);
            // Both ends are included, so t is exactly 0 and exactly 1 once in each round.
            for (int i = 0; i <= span; ++i) {
                const double t = static_cast<double>(i) / span;
                ASSERT_PRED2(withinOne, segment.at(t), modelAt(from, to, t, polar))
                    << std::hex << from << " " << to << " " << t << (polar ? " oklch" : " oklab");
            }
        }
    }
}

TEST(Oklab, OklchGivesTheExactFormulasBytesAtEveryPosition)
{
    // Long spans put millions of positions between random pairs, among them the few whose
    // channels fall near a boundary between two bytes, where the exact formula takes over.
    std::mt19937_64 random(26);
    for (int round = 0; round < 3000; ++round) {
        const auto from = static_cast<TColor>(random() & 0xFFFFFF);
        const TColor to = round % 7 == 0 ? rgb(77, 77, 77) : static_cast<TColor>(random() & 0xFFFFFF);
        const PerceptualSegment segment(from, to, true);
        const int span = 1 + static_cast<int>(random() % 2000);
        for (int i = 0; i <= span; ++i) {
            const double t = static_cast<double>(i) / span;
            ASSERT_EQ(segment.at(t), segment.exactAt(t)) << std::hex << from << " " << to << std::dec << " " << i << "/" << span;
        }
    }
}

// A walk over a long segment takes each colour once for a run of letters, as far as the slope
// bound shows it holds: every letter of the run, by the exact formula at its own position, has
// it. Pairs of every kind: random, greys, one unit apart, out of gamut on the way (clipped), and
// the whole scale; spans from a few letters to hundreds of thousands.
TEST(Oklab, WalksThatSkipLettersGiveTheExactFormulasBytesAtEveryPosition)
{
    std::mt19937_64 random(1111);
    const std::pair<TColor, TColor> chosen[] = {{rgb(255, 0, 0), rgb(0, 0, 255)}, {rgb(0, 0, 0), rgb(255, 255, 255)},
                                                {rgb(255, 3, 128), rgb(10, 171, 255)}, {rgb(40, 40, 40), rgb(41, 40, 40)},
                                                {rgb(0, 255, 0), rgb(255, 0, 255)}};
    for (const RampSpace space : {RampSpace::oklab, RampSpace::oklch}) {
        for (int round = 0; round < 100; ++round) {
            TColor from = static_cast<TColor>(random() & 0xFFFFFF), to = static_cast<TColor>(random() & 0xFFFFFF);
            if (round < static_cast<int>(std::size(chosen)))
                std::tie(from, to) = chosen[round];
            else if (round % 6 == 0)
                to = rgb(red(from) / 2, red(from) / 2, red(from) / 2);
            const auto letters = static_cast<std::size_t>(std::exp2(std::uniform_real_distribution<double>(1, 18.2)(random)));
            const PerceptualSegment segment(from, to, space == RampSpace::oklch);
            ColourWalk walk({{1, from}, {letters, to}}, letters, space);
            const auto span = static_cast<double>(letters - 1);
            for (std::size_t i = 0; i < letters; ++i)
                ASSERT_EQ(walk.next(), segment.exactAt(static_cast<double>(i) / span))
                    << std::hex << from << " " << to << std::dec << " " << i << "/" << span;
        }
    }
}

TEST(Oklab, TheEncodingTableGivesTheSearchsByteAtEveryBoundaryAndBetween)
{
    // Each boundary between two bytes found by bisection over the doubles, then checked at
    // itself and its neighbours, with random values of every magnitude between them.
    for (int byte = 1; byte < 256; ++byte) {
        double below = 0, above = 1;
        while (std::nextafter(below, above) != above) {
            const double middle = below + (above - below) / 2;
            (encodeBySearch(middle) < byte ? below : above) = middle;
        }
        for (const double x : {below, above, std::nextafter(above, 2.0)})
            ASSERT_EQ(encode(x), encodeBySearch(x)) << x;
    }
    std::mt19937_64 random(1024);
    std::uniform_real_distribution<double> power(-30, 1);
    for (int i = 0; i < 1'000'000; ++i) {
        const double x = std::exp2(power(random)) * (i % 11 == 0 ? -1 : 1);
        ASSERT_EQ(encode(x), encodeBySearch(x)) << x;
    }
    EXPECT_EQ(encode(std::nan("")), encodeBySearch(std::nan("")));
}

TEST(Oklab, PublishedCoordinatesOfThePrimaries)
{
    // Ottosson's OKLab of sRGB's white, red and blue.
    const struct {
        TColor colour;
        Lab lab;
    } known[] = {{clWhite, {1.0, 0.0, 0.0}}, {rgb(255, 0, 0), {0.627955, 0.224863, 0.125846}},
                 {rgb(0, 0, 255), {0.452014, -0.032457, -0.311528}}};
    for (const auto& k : known) {
        const Lab lab = toOklab(k.colour);
        EXPECT_NEAR(lab.l, k.lab.l, 1e-4);
        EXPECT_NEAR(lab.a, k.lab.a, 1e-4);
        EXPECT_NEAR(lab.b, k.lab.b, 1e-4);
        // The trip back starts from the computed coordinates, not the rounded ones in the table,
        // and so must give the exact colour.
        EXPECT_EQ(fromOklab(lab), k.colour);
    }
}

TEST(Oklab, OklchTakesTheShorterArcAndAGreyEndTakesTheOtherHue)
{
    // Red (hue about 29°) to blue (about 264°): the shorter way passes magenta, not green.
    const TColor halfway = PerceptualSegment(rgb(255, 0, 0), rgb(0, 0, 255), true).at(0.5);
    // The turn is about -125°, so halfway lies near 29 - 62.5, that is 326°. The long way round
    // would stand near 146°, where green leads.
    EXPECT_GT(red(halfway), green(halfway));
    EXPECT_GT(blue(halfway), green(halfway));
    // From grey, the hue is the other end's all the way: only the lightness and chroma change.
    const Lch end = toLch(toOklab(rgb(0, 160, 80)));
    const Lch mid = toLch(toOklab(PerceptualSegment(rgb(128, 128, 128), rgb(0, 160, 80), true).at(0.5)));
    // The halfway colour has been rounded to whole bytes, so its hue can only be near the end's.
    EXPECT_NEAR(mid.h, end.h, 0.05);
    EXPECT_EQ(PerceptualSegment(rgb(1, 2, 3), rgb(250, 9, 77), true).at(0), rgb(1, 2, 3));
    EXPECT_EQ(PerceptualSegment(rgb(1, 2, 3), rgb(250, 9, 77), false).at(1), rgb(250, 9, 77));
}

} // namespace
