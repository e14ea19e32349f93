// SPDX-License-Identifier: MIT
#pragma once

// The colour of every letter of a line, one after another. Between two placed stops the
// letters run as one of the window's segments: positions 0 to the span between the stops,
// the later segment leaving out the letter that the earlier ended on. In RGB every position
// has the window's exact value; in OKLab and OKLCH position i of span s sits at t = i / s.

#include "core/gradient.h"
#include "core/ramp/colour_ramp.h"
#include "core/ramp/oklab.h"
#include "core/ramp/stops.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace ombrix::ramp {

class ColourWalk {
public:
    /** The walk over `letters` letters (at least 1) with the stops placed on them. Letters
     *  before the first stop take its colour, and so do the letters after the last stop take
     *  the last's; the first stop's letter takes the colour of the last stop placed on it. */
    ColourWalk(const std::vector<Anchor>& anchors, std::size_t letters, RampSpace space);

    /** The next letter's colour; past the last letter, the last stop's. */
    TColor next()
    {
        while (left_ == 0 && run_ + 1 < runs_.size())
            enter(++run_);
        if (left_ != 0)
            --left_;
        if (!segment_)
            return flat_;
        const auto position = static_cast<std::int64_t>(++position_);
        if (rgb_)
            return rgb_->at(position);
        return perceptual_->at(static_cast<double>(position) / static_cast<double>(span_));
    }

private:
    // Letters of one colour, or the positions 1…span of a segment from one colour to another.
    struct Run {
        std::size_t letters;
        TColor from;
        TColor to;
        bool segment;
    };
    void enter(std::size_t run);

    std::vector<Run> runs_;
    RampSpace space_;
    std::size_t run_ = 0;
    std::size_t left_ = 0;
    bool segment_ = false;
    std::size_t position_ = 0;
    std::int64_t span_ = 1;
    TColor flat_ = 0;
    std::optional<ColourRamp> rgb_;
    std::optional<PerceptualSegment> perceptual_;
};

} // namespace ombrix::ramp
