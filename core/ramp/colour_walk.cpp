// SPDX-License-Identifier: MIT
#include "core/ramp/colour_walk.h"

namespace ombrix::ramp {

ColourWalk::ColourWalk(const std::vector<Anchor>& anchors, std::size_t letters, RampSpace space) : space_(space)
{
    std::size_t first = 0;  // the last stop on the first stop's letter
    while (first + 1 < anchors.size() && anchors[first + 1].letter == anchors[0].letter)
        ++first;
    runs_.push_back({anchors[0].letter - 1, anchors[0].colour, anchors[0].colour, false});
    runs_.push_back({1, anchors[first].colour, anchors[first].colour, false});
    for (std::size_t k = first; k + 1 < anchors.size(); ++k) {
        const std::size_t span = anchors[k + 1].letter - anchors[k].letter;
        if (span != 0)
            runs_.push_back({span, anchors[k].colour, anchors[k + 1].colour, true});
    }
    const Anchor& last = anchors.back();
    runs_.push_back({letters - last.letter, last.colour, last.colour, false});
    enter(0);
}

void ColourWalk::enter(std::size_t run)
{
    const Run& r = runs_[run];
    left_ = r.letters;
    segment_ = r.segment;
    flat_ = r.to;
    if (!segment_)
        return;
    position_ = 0;
    span_ = static_cast<std::int64_t>(r.letters);
    rgb_.reset();
    perceptual_.reset();
    if (space_ == RampSpace::rgb)
        rgb_.emplace(r.from, r.to, span_);
    else
        perceptual_.emplace(r.from, r.to, space_ == RampSpace::oklch);
}

} // namespace ombrix::ramp
