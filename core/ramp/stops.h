// SPDX-License-Identifier: MIT
#pragma once

// Where each stop of a gradient stands among a line's letters.

#include "core/base/request.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace ombrix::ramp {

/** A stop placed on a letter (1-based). */
struct Anchor {
    std::size_t letter;
    TColor colour;
};

/** Whether the stops can be placed on `letters` letters: every pin from 1 to `letters`, each
 *  after the one before. `line` (1-based, 0 for the whole text) goes into the error. */
std::optional<GradientError> checkPins(std::span<const Stop> stops, std::size_t letters, std::size_t line);

/** The stops placed on letters 1…`letters` (at least 1), pins checked: a stop without a pin sits
 *  between its pinned neighbours a (stop i) and b (stop j) at a + ⌊(k−i)·(b−a)/(j−i)⌋; the first
 *  and the last stop stand on the first and last letter unless pinned. */
std::vector<Anchor> placeStops(std::span<const Stop> stops, std::size_t letters);

} // namespace ombrix::ramp
