// SPDX-License-Identifier: MIT
#pragma once

// The colour of every letter of a line, one after another. Between two placed stops the
// letters run as one of the window's segments: positions 0 to the span between the stops,
// the later segment leaving out the letter that the earlier ended on. In RGB every position
// has the window's exact value; in OKLab and OKLCH position i of span s sits at t = i / s.

#include "core/base/request.h"
#include "core/ramp/colour_ramp.h"
#include "core/ramp/oklab.h"
#include "core/ramp/stops.h"

#include <array>
#include <cstddef>
#include <cstdint>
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
        if (left_ == 0)
            nextRun();
        if (left_ != 0)
            --left_;
        if (!segment_)
            return flat_;
        ++position_;
        if (!shortColours_.empty())
            return shortColours_[position_];
        if (rgb_) {
            // The window's values change only every few letters: walk from change to change.
            if (static_cast<std::int64_t>(position_) == nextChange_)
                change();
            return current_;
        }
        // A perceptual segment's colour holds for as long as its bound shows: one evaluation
        // for every run of letters of one colour, give or take those near a boundary.
        if (static_cast<std::int64_t>(position_) <= steadyLast_)
            return steadyColour_;
        if (!holds_)
            return perceptual_->at(static_cast<double>(position_) / static_cast<double>(span_));
        steady();
        return steadyColour_;
    }

private:
    // Letters of one colour, or the positions 1…span of a segment from one colour to another.
    struct Run {
        std::size_t letters;
        TColor from;
        TColor to;
        bool segment;
    };
    void nextRun();
    void enter(std::size_t run);
    void change();
    void fillShort();
    void steady();

    std::vector<Run> runs_;
    RampSpace space_;
    std::size_t run_ = 0;
    std::size_t left_ = 0;
    bool segment_ = false;
    std::size_t position_ = 0;
    std::int64_t span_ = 1;
    TColor flat_ = 0;
    std::optional<ColourRamp> rgb_;
    std::array<ChannelChange, 3> changes_{};  // each channel's next change
    std::array<int, 3> values_{};
    std::int64_t nextChange_ = 0;  // the first of them
    TColor current_ = 0;
    std::optional<PerceptualSegment> perceptual_;
    std::int64_t steadyLast_ = -1;  // the last position known to take steadyColour_
    TColor steadyColour_ = 0;
    bool holds_ = false;  // whether the segment's colours hold for letters at a time
    std::vector<TColor> shortColours_;  // every position's colour of a short RGB segment
};

} // namespace ombrix::ramp
