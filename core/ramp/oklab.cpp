// SPDX-License-Identifier: MIT
#include "core/ramp/oklab.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace ombrix::ramp {
namespace {

constexpr double pi = 3.14159265358979323846;

// The n-th root (n = 3 or 5) of y ≥ 0: y scaled by powers of 2^n into [2^−n, 1), where the root
// lies in [1/2, 1), then Newton's steps from 1, a fixed number of them.
double root(double y, int n)
{
    if (!(y > 0))
        return 0;
    const double big = n == 3 ? 8.0 : 32.0;
    double scale = 1;
    while (y >= 1) {
        y /= big;
        scale *= 2;
    }
    while (y < 1 / big) {
        y *= big;
        scale /= 2;
    }
    double r = 1;
    for (int i = 0; i < 12; ++i) {
        const double power = n == 3 ? r * r : r * r * r * r;
        r = ((n - 1) * r + y / power) / n;
    }
    return r * scale;
}

double cubeRoot(double y) { return y < 0 ? -root(-y, 3) : root(y, 3); }

// sRGB's transfer curve: the encoded value v from 0 to 1 to linear light.
double decode(double v)
{
    if (v <= 0.04045)
        return v / 12.92;
    const double x = (v + 0.055) / 1.055;
    return x * x * root(x * x, 5);  // x^2.4 = x² · (x²)^(1/5)
}

struct Transfer {
    // Buckets by the linear value's exponent and the top bits of its significand, from 2^−13
    // (below the first midpoint) up to 1: each narrower than the gap between two midpoints,
    // which is widest, relative to the value, near 0 and narrowest near 1.
    static constexpr int lowestExponent = -13;
    static constexpr int fractionBits = 7;
    static constexpr int buckets = -lowestExponent << fractionBits;
    static constexpr double lowest = 1.0 / (1 << -lowestExponent);
    static constexpr std::uint64_t firstBucket = std::uint64_t{1023 + lowestExponent} << fractionBits;

    std::array<double, 256> linear{};    // each byte's linear value
    std::array<double, 255> midpoints{};  // the linear value halfway between byte k and k + 1
    // For the linear values from the bucket's start on: how many midpoints lie at or below it.
    std::array<std::uint8_t, buckets> below{};

    // The bucket of lowest ≤ value < 1: the bits above the significand's top fractionBits.
    static std::size_t bucket(double value)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return static_cast<std::size_t>((bits >> (52 - fractionBits)) - firstBucket);
    }
    static double bucketStart(std::size_t b)
    {
        const std::uint64_t bits = (firstBucket + b) << (52 - fractionBits);
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    Transfer()
    {
        for (int k = 0; k < 256; ++k)
            linear[static_cast<std::size_t>(k)] = decode(k / 255.0);
        for (int k = 0; k < 255; ++k)
            midpoints[static_cast<std::size_t>(k)] = decode((k + 0.5) / 255.0);
        for (std::size_t b = 0; b < below.size(); ++b)
            below[b] = static_cast<std::uint8_t>(
                std::upper_bound(midpoints.begin(), midpoints.end(), bucketStart(b)) - midpoints.begin());
    }
};

const Transfer& transfer()
{
    static const Transfer t;
    return t;
}

} // namespace

int encodeBySearch(double linear)
{
    const auto& m = transfer().midpoints;
    return static_cast<int>(std::upper_bound(m.begin(), m.end(), linear) - m.begin());
}

int encode(double linear)
{
    const Transfer& t = transfer();
    const auto& m = t.midpoints;
    if (!(linear >= Transfer::lowest && linear < 1))  // below the first midpoint, clipped, or not a number
        return encodeBySearch(linear);
    // Every midpoint below the bucket's start is at most `linear`: count on from there.
    std::size_t k = t.below[Transfer::bucket(linear)];
    while (k < m.size() && m[k] <= linear)
        ++k;
    return static_cast<int>(k);
}

namespace {

// The byte of `linear` where it lies more than `margin` from the midpoints on either side of
// it, else −1 (and −1 for a value that is not a number).
int encodeClear(double linear, double margin)
{
    const auto& m = transfer().midpoints;
    const int k = encode(linear);
    const auto at = static_cast<std::size_t>(k);
    const bool clearBelow = k == 0 || linear - m[at - 1] > margin;
    const bool clearAbove = at == m.size() || m[at] - linear > margin;
    return clearBelow && clearAbove ? k : -1;
}

// The arc tangent of |z| ≤ 1: the argument halved twice through atan z = 2·atan(z / (1 + √(1 + z²))),
// then its series.
double atanSmall(double z)
{
    for (int i = 0; i < 2; ++i)
        z = z / (1 + std::sqrt(1 + z * z));
    const double z2 = z * z;
    double sum = 0;
    for (int k = 25; k >= 1; k -= 2)
        sum = 1.0 / k - z2 * sum;
    return 4 * z * sum;
}

double arcTangent2(double y, double x)
{
    if (x == 0 && y == 0)
        return 0;
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    double angle = ay <= ax ? atanSmall(ay / ax) : pi / 2 - atanSmall(ax / ay);
    if (x < 0)
        angle = pi - angle;
    return y < 0 ? -angle : angle;
}

// Sine and cosine of |r| ≤ π/4 by their series.
void sinCosSmall(double r, double& s, double& c)
{
    const double r2 = r * r;
    double sinSum = 0;
    double cosSum = 0;
    for (int k = 19; k >= 3; k -= 2)
        sinSum = 1 - r2 / (k * (k - 1)) * sinSum;
    for (int k = 18; k >= 2; k -= 2)
        cosSum = 1 - r2 / (k * (k - 1)) * cosSum;
    s = r * sinSum;
    c = cosSum;
}

// The same series with the reciprocals of k(k − 1) multiplied in, not divided: no division in
// the chain, within a few units in the last place of sinCosSmall.
void sinCosSmallFast(double r, double& s, double& c)
{
    static constexpr double sinSteps[] = {1.0 / 342, 1.0 / 272, 1.0 / 210, 1.0 / 156, 1.0 / 110,
                                          1.0 / 72,  1.0 / 42,  1.0 / 20,  1.0 / 6};
    static constexpr double cosSteps[] = {1.0 / 306, 1.0 / 240, 1.0 / 182, 1.0 / 132, 1.0 / 90,
                                          1.0 / 56,  1.0 / 30,  1.0 / 12,  1.0 / 2};
    const double r2 = r * r;
    double sinSum = 0;
    double cosSum = 0;
    for (int i = 0; i < 9; ++i) {
        sinSum = 1 - r2 * sinSteps[i] * sinSum;
        cosSum = 1 - r2 * cosSteps[i] * cosSum;
    }
    s = r * sinSum;
    c = cosSum;
}

// Inlined: core_bench BM_GradientHtmlOklch/1000 takes a twentieth longer with a call for every
// letter.
template <bool fast>
[[gnu::always_inline]] inline void sinCosOf(double x, double& s, double& c)
{
    const double quarter = pi / 2;
    const double turns = std::nearbyint(x / quarter);
    const double r = x - turns * quarter;
    double rs = 0;
    double rc = 0;
    if constexpr (fast)
        sinCosSmallFast(r, rs, rc);
    else
        sinCosSmall(r, rs, rc);
    switch (static_cast<long>(turns) & 3) {
    case 0: s = rs; c = rc; break;
    case 1: s = rc; c = -rs; break;
    case 2: s = -rs; c = -rc; break;
    default: s = -rc; c = rs; break;
    }
}

// The linear red, green and blue of an OKLab colour, not yet clipped. Inlined, as the sine
// and cosine are.
[[gnu::always_inline]] inline std::array<double, 3> linearOf(const Lab& lab)
{
    const double l0 = lab.l + 0.3963377774 * lab.a + 0.2158037573 * lab.b;
    const double m0 = lab.l - 0.1055613458 * lab.a - 0.0638541728 * lab.b;
    const double s0 = lab.l - 0.0894841775 * lab.a - 1.2914855480 * lab.b;
    const double l = l0 * l0 * l0;
    const double m = m0 * m0 * m0;
    const double s = s0 * s0 * s0;
    return {4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
            -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
            -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s};
}

// How far the fast hue's linear values may stray from the exact formula's. The sine and cosine
// differ by a few units in 2^−53; scaled by the chroma (below 0.4 in sRGB), the matrices
// (row sums below 1.4 and 7.7) and the cube's slope (below 7), that is under 1e−13.
constexpr double fastHueMargin = 1e-9;

} // namespace

Lab toOklab(TColor colour)
{
    const auto& lin = transfer().linear;
    const double r = lin[static_cast<std::size_t>(red(colour))];
    const double g = lin[static_cast<std::size_t>(green(colour))];
    const double b = lin[static_cast<std::size_t>(blue(colour))];
    const double l = cubeRoot(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = cubeRoot(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = cubeRoot(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}


Lch toLch(const Lab& lab)
{
    return {lab.l, std::sqrt(lab.a * lab.a + lab.b * lab.b), arcTangent2(lab.b, lab.a)};
}

TColor fromOklab(const Lab& lab)
{
    const std::array<double, 3> linear = linearOf(lab);
    return rgb(encode(linear[0]), encode(linear[1]), encode(linear[2]));
}

Lab fromLch(const Lch& lch)
{
    double s = 0;
    double c = 0;
    sinCosOf<false>(lch.h, s, c);
    return {lch.l, lch.c * c, lch.c * s};
}

namespace {

// The linear values of fromLch(lch), the hue's sine and cosine without division: within 1e-13
// of the exact formula's (see fastHueMargin). Inlined, as the sine and cosine are.
[[gnu::always_inline]] inline std::array<double, 3> fastLinearOf(const Lch& lch)
{
    double s = 0;
    double c = 0;
    sinCosOf<true>(lch.h, s, c);
    return linearOf({lch.l, lch.c * c, lch.c * s});
}

// fromOklab(fromLch(lch)) by fastLinearOf(); where a channel falls so near the boundary between
// two bytes that the difference could tell, the exact formula decides.
TColor fromLchFast(const Lch& lch)
{
    const std::array<double, 3> linear = fastLinearOf(lch);
    const int r = encodeClear(linear[0], fastHueMargin);
    const int g = encodeClear(linear[1], fastHueMargin);
    const int b = encodeClear(linear[2], fastHueMargin);
    if (r < 0 || g < 0 || b < 0)
        return fromOklab(fromLch(lch));
    return rgb(r, g, b);
}

} // namespace

PerceptualSegment::PerceptualSegment(TColor from, TColor to, bool polar)
    : from_(from), to_(to), polar_(polar), lab0_(toOklab(from)), labStep_{}, lch0_{}, lchStep_{}
{
    const Lab lab1 = toOklab(to);
    labStep_ = {lab1.l - lab0_.l, lab1.a - lab0_.a, lab1.b - lab0_.b};
    lch0_ = toLch(lab0_);
    Lch lch1 = toLch(lab1);
    if (lch0_.c < greyChroma)
        lch0_.h = lch1.h;
    if (lch1.c < greyChroma)
        lch1.h = lch0_.h;
    double dh = lch1.h - lch0_.h;
    if (dh > pi)
        dh -= 2 * pi;
    else if (dh < -pi)
        dh += 2 * pi;
    lchStep_ = {lch1.l - lch0_.l, lch1.c - lch0_.c, dh};
    boundSlopes();
}

namespace {

// linearOf()'s two matrices, in magnitudes: the cone responses' weights of a and b (each
// response's weight of l is one), and the linear channels' weights of the cubed responses.
constexpr double responseOfAB[3][2] = {{0.3963377774, 0.2158037573}, {0.1055613458, 0.0638541728},
                                       {0.0894841775, 1.2914855480}};
constexpr double channelOfCube[3][3] = {{4.0767416621, 3.3077115913, 0.2309699292},
                                        {1.2684380046, 2.6097574011, 0.3413193965},
                                        {0.0041960863, 0.7034186147, 1.7076147010}};

// How far the computed linear values may stray from the formula's true values: the exact
// formula's roundings, and the fast hue's too (both under 1e-13), many times over.
constexpr double steadyMargin = 1e-9;

} // namespace

// Each cone response q = l + A·a + B·b moves along the segment by at most |q'| per unit of t and
// stays within ±Q, so its cube moves by at most 3·Q²·|q'|, and a linear channel, a weighted sum
// of the three cubes, by the weighted sum of those. In OKLab l, a and b are straight in t, so q
// is too: Q at an end. In OKLCH a = C·cos h and b = C·sin h with l, C and h straight in t:
// |A·a' + B·b'| ≤ √(A² + B²)·√(C'² + C²·h'²), and |A·a + B·b| ≤ √(A² + B²)·C.
void PerceptualSegment::boundSlopes()
{
    double cubeSlope[3] = {};
    const double lMax = std::max(std::fabs(lch0_.l), std::fabs(lch0_.l + lchStep_.l));
    const double cMax = std::max(lch0_.c, lch0_.c + lchStep_.c);
    for (int j = 0; j < 3; ++j) {
        const double A = responseOfAB[j][0], B = responseOfAB[j][1];
        double most = 0, slope = 0;
        if (polar_) {
            const double weight = std::sqrt(A * A + B * B);
            most = lMax + weight * cMax;
            slope = std::fabs(lchStep_.l) + weight * std::sqrt(lchStep_.c * lchStep_.c + cMax * cMax * lchStep_.h * lchStep_.h);
        } else {
            const double q0 = std::fabs(lab0_.l) + A * std::fabs(lab0_.a) + B * std::fabs(lab0_.b);
            const double q1 = std::fabs(lab0_.l + labStep_.l) + A * std::fabs(lab0_.a + labStep_.a)
                + B * std::fabs(lab0_.b + labStep_.b);
            most = std::max(q0, q1);
            slope = std::fabs(labStep_.l) + A * std::fabs(labStep_.a) + B * std::fabs(labStep_.b);
        }
        cubeSlope[j] = 3 * most * most * slope;
    }
    for (int c = 0; c < 3; ++c) {
        double sum = 0;
        for (int j = 0; j < 3; ++j)
            sum += channelOfCube[c][j] * cubeSlope[j];
        slope_[c] = sum * (1 + 1e-6);  // and the bound's own roundings
        inverseSlope_[c] = slope_[c] > 0 ? 1 / slope_[c] : 2 / steadyMargin;
    }
}

bool PerceptualSegment::holdsAcross(double step) const
{
    const auto& m = transfer().midpoints;
    const double narrowest = m[1] - m[0];  // the bytes widen towards 1
    return std::max({slope_[0], slope_[1], slope_[2]}) * step < narrowest;
}

PerceptualSegment::Steady PerceptualSegment::steadyAt(double t) const
{
    if (t <= 0 || t >= 1)
        return {at(t), 0};
    const std::array<double, 3> linear = polar_ ? fastLinearOf(lchAt(t))
                                                : linearOf({lab0_.l + t * labStep_.l, lab0_.a + t * labStep_.a,
                                                            lab0_.b + t * labStep_.b});
    const auto& m = transfer().midpoints;
    int bytes[3] = {};
    double reach = 1;
    for (int c = 0; c < 3; ++c) {
        const int k = encode(linear[c]);
        const auto at = static_cast<std::size_t>(k);
        const double below = k == 0 ? 2 : linear[c] - m[at - 1];
        const double above = at == m.size() ? 2 : m[at] - linear[c];
        const double room = std::min(below, above) - steadyMargin;
        if (!(room > 0))  // near a boundary, or not a number: this t alone, by at()
            return {this->at(t), 0};
        bytes[c] = k;
        reach = std::min(reach, room * inverseSlope_[c]);
    }
    return {rgb(bytes[0], bytes[1], bytes[2]), reach};
}

TColor PerceptualSegment::at(double t) const
{
    if (t <= 0)
        return from_;
    if (t >= 1)
        return to_;
    if (!polar_)
        return fromOklab({lab0_.l + t * labStep_.l, lab0_.a + t * labStep_.a, lab0_.b + t * labStep_.b});
    return fromLchFast(lchAt(t));
}

Lch PerceptualSegment::lchAt(double t) const
{
    return {lch0_.l + t * lchStep_.l, lch0_.c + t * lchStep_.c, lch0_.h + t * lchStep_.h};
}

TColor PerceptualSegment::exactAt(double t) const
{
    if (t <= 0)
        return from_;
    if (t >= 1)
        return to_;
    if (!polar_)
        return at(t);
    return fromOklab(fromLch(lchAt(t)));
}

} // namespace ombrix::ramp
