// SPDX-License-Identifier: MIT
#include "core/ramp/colour_walk.h"

#include <algorithm>
#include <cmath>

namespace ombrix::ramp {

// Splits a line into runs of letters, either flat or blending between two stops, and hands out
// their colours one letter at a time. The constructor lists the runs; next() counts the current
// one down and nextRun() moves on through enter(), which resets the segment state. That state
// decides how next() finds a colour: a prefilled table, steps from change to change, or perceptual
// evaluation.
ColourWalk::ColourWalk(const std::vector<Anchor>& anchors, std::size_t letters, RampSpace space) : space_(space)
{
    if (letters == 1) {
        // A line of one letter takes the first stop's colour, where every line's gradient starts.
        runs_.push_back({1, anchors[0].colour, anchors[0].colour, false});
        enter(0);
        return;
    }
    std::size_t first = 0;  // the last stop on the first stop's letter
    while (first + 1 < anchors.size() && anchors[first + 1].letter == anchors[0].letter)
        ++first;
    // Letters count from 1 and must not decrease from stop to stop, or these unsigned subtractions
    // wrap. Stops on letters 3 and 7 of 10 give runs of 2, 1, 4 and 3.
    runs_.push_back({anchors[0].letter - 1, anchors[0].colour, anchors[0].colour, false});
    runs_.push_back({1, anchors[first].colour, anchors[first].colour, false});
    for (std::size_t k = first; k + 1 < anchors.size(); ++k) {
        const std::size_t span = anchors[k + 1].letter - anchors[k].letter;
        if (span != 0)
            runs_.push_back({span, anchors[k].colour, anchors[k + 1].colour, true});
    }
    const Anchor& last = anchors.back();
    // Added even when empty, so that the walk ends on a flat run and calls past the last letter
    // return this colour.
    runs_.push_back({letters - last.letter, last.colour, last.colour, false});
    enter(0);
}

void ColourWalk::nextRun()
{
    while (left_ == 0 && run_ + 1 < runs_.size())
        enter(++run_);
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
    shortColours_.clear();
    if (space_ != RampSpace::rgb) {
        perceptual_.emplace(r.from, r.to, space_ == RampSpace::oklch);
        steadyLast_ = -1;
        holds_ = perceptual_->holdsAcross(1.0 / static_cast<double>(span_));
        return;
    }
    rgb_.emplace(r.from, r.to, span_);
    if (span_ < ColourRamp::exactLimit) {
        fillShort();
        return;
    }
    for (int c = 0; c < 3; ++c) {
        const auto i = static_cast<std::size_t>(c);
        values_[i] = rgb_->value(c, 0);
        changes_[i] = rgb_->nextChange(c, 0, values_[i]);
    }
    // A channel with no change left reports span + 1, which no position in the segment reaches.
    nextChange_ = std::min({changes_[0].position, changes_[1].position, changes_[2].position});
    current_ = rgb(values_[0], values_[1], values_[2]);
}

// A short segment's every colour at once, each channel from its exact changes.
void ColourWalk::fillShort()
{
    shortColours_.assign(static_cast<std::size_t>(span_) + 1, 0);
    TColor* const colours = shortColours_.data();
    const std::int64_t end = span_ + 1;
    for (int c = 0; c < 3; ++c) {
        const int shift = 8 * c;
        std::int64_t from = 0;
        TColor bits = 0;
        // The visit at position 0 only sets the bits; each later one fills the stretch before it.
        // From 10 to 11 over span 5 the change comes at 3: positions 0 to 2 take 10, and the loop
        // below gives 3 to 5 the 11.
        rgb_->exactChanges(c).forEach(end, [&](std::int64_t at, int value) {
            for (std::int64_t i = from; i < at; ++i)
                colours[i] |= bits;
            from = at;
            bits = static_cast<TColor>(value & 0xFF) << shift;
        });
        for (std::int64_t i = from; i < end; ++i)
            colours[i] |= bits;
    }
}

// The colour at this position, and the last position before the segment's end that surely
// takes it too; the end's own colour is its stop's.
void ColourWalk::steady()
{
    const auto at = static_cast<std::int64_t>(position_);
    const PerceptualSegment::Steady s = perceptual_->steadyAt(static_cast<double>(at) / static_cast<double>(span_));
    steadyColour_ = s.colour;
    const double more = std::floor(s.reach * static_cast<double>(span_));
    // At position 10 of span 100 a reach of 0.055 gives 5 whole positions, so 15; at 97 the cap
    // gives 99.
    steadyLast_ = at >= span_ - 1 || more < 1 ? at : at + static_cast<std::int64_t>(std::min(more, static_cast<double>(span_ - 1 - at)));
}

void ColourWalk::change()
{
    const auto at = static_cast<std::int64_t>(position_);
    for (int c = 0; c < 3; ++c) {
        const auto i = static_cast<std::size_t>(c);
        // Several channels can change on one letter, so all three are checked.
        if (changes_[i].position != at)
            continue;
        values_[i] = changes_[i].value;
        changes_[i] = rgb_->nextChange(c, at, values_[i]);
    }
    nextChange_ = std::min({changes_[0].position, changes_[1].position, changes_[2].position});
    current_ = rgb(values_[0], values_[1], values_[2]);
}

} // namespace ombrix::ramp
