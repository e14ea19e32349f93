// SPDX-License-Identifier: MIT
#pragma once

// Björn Ottosson's OKLab and its polar form OKLCH, to and from sRGB colours, in plain IEEE
// double arithmetic of our own: the roots, the sine, cosine and arc tangent are written out
// in additions, multiplications, divisions and square roots, each rounded as IEEE 754 rounds
// it, and the file is compiled without contraction into fused multiply-adds, so that every
// processor and compiler gives the same bytes.

#include "core/colour.h"

namespace ombrix::ramp {

struct Lab {
    double l, a, b;
};

struct Lch {
    double l, c, h;  // h in radians, from −π to π
};

/** The colour in OKLab. */
Lab toOklab(TColor colour);

/** The OKLab colour back in sRGB: each linear channel clipped to 0…1, then encoded and
 *  rounded to the nearest byte. */
TColor fromOklab(const Lab& lab);

/** The byte whose sRGB encoding is nearest to the linear value, clipped to 0…255: by a
 *  table, and by a search of the 255 boundaries between bytes (what the table is held to). */
int encode(double linear);
int encodeBySearch(double linear);

/** OKLab in polar form, and back. */
Lch toLch(const Lab& lab);
Lab fromLch(const Lch& lch);

/** Below this chroma a colour is grey: its hue means nothing. */
inline constexpr double greyChroma = 1e-6;

/** Interpolation between two colours at t from 0 to 1 (t = 0 and t = 1 give the colours
 *  exactly), in OKLab or in OKLCH along the shorter way round the hue circle; a grey end
 *  takes the other end's hue. */
class PerceptualSegment {
public:
    PerceptualSegment(TColor from, TColor to, bool polar);
    TColor at(double t) const;
    /** at(t) by the exact formula alone, with no quicker path: what at(t) is held to. */
    TColor exactAt(double t) const;

    /** at(t), and how much further than t (`reach`, zero at t = 0 and t = 1) every t' takes
     *  the same colour by the exact formula: each channel's linear value at t lies further
     *  from the boundaries of its byte than the channel's slope bound lets it move. */
    struct Steady {
        TColor colour;
        double reach;
    };
    Steady steadyAt(double t) const;

    /** Whether every channel takes longer than `step` to cross even the narrowest byte, so
     *  that steadyAt() mostly reaches further: else it seldom pays for its own cost. */
    bool holdsAcross(double step) const;

private:
    Lch lchAt(double t) const;
    void boundSlopes();

    TColor from_, to_;
    bool polar_;
    Lab lab0_, labStep_;
    Lch lch0_, lchStep_;
    double slope_[3] = {};  // more than any channel's linear value moves for a unit of t
    double inverseSlope_[3] = {};
};

} // namespace ombrix::ramp
