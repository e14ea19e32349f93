// SPDX-License-Identifier: MIT
#include "core/ramp/stops.h"

namespace ombrix::ramp {

// Validates the letters that stops are pinned to, then gives each stop a letter, spreading
// unpinned ones between their placed neighbours. checkPins comes first, because placeStops reports
// no errors.
std::optional<GradientError> checkPins(std::span<const Stop> stops, std::size_t letters, std::size_t line)
{
    // Zero lies below the valid range, so the first pin passes the order test.
    std::size_t last = 0;
    for (std::size_t k = 0; k < stops.size(); ++k) {
        const std::optional<std::size_t> pin = stops[k].letter;
        if (!pin)
            continue;
        if (*pin < 1 || *pin > letters)
            return GradientError{.problem = GradientProblem::pinOutOfRange, .stop = k, .position = *pin, .line = line,
                                 .limit = letters};
        // Equal pins fail too.
        if (*pin <= last)
            return GradientError{.problem = GradientProblem::pinsNotIncreasing, .stop = k, .position = *pin,
                                 .line = line};
        last = *pin;
    }
    return std::nullopt;
}

// Needs at least one stop, as anchors[0] is written unconditionally.
std::vector<Anchor> placeStops(std::span<const Stop> stops, std::size_t letters)
{
    const std::size_t n = stops.size();
    std::vector<Anchor> anchors(n);
    const auto pinnedAt = [&](std::size_t k) -> std::optional<std::size_t> {
        if (stops[k].letter)
            return stops[k].letter;
        // Tested before the last-stop case, so a lone unpinned stop stands on letter 1.
        if (k == 0)
            return 1;
        if (k == n - 1)
            return letters;
        return std::nullopt;
    };
    std::size_t i = 0;  // the last stop with a place
    anchors[0] = {*pinnedAt(0), stops[0].colour};
    for (std::size_t j = 1; j < n; ++j) {
        const std::optional<std::size_t> at = pinnedAt(j);
        if (!at)
            continue;
        // The last stop's default may fall before a pin: then it stands on that pin.
        const std::size_t a = anchors[i].letter;
        // Keeps b - a from wrapping round, being unsigned.
        const std::size_t b = *at < a ? a : *at;
        // Multiplying before dividing limits rounding: a = 1, b = 8, i = 0, j = 3 gives letters 3
        // and 5.
        for (std::size_t k = i + 1; k < j; ++k)
            anchors[k] = {a + (k - i) * (b - a) / (j - i), stops[k].colour};
        anchors[j] = {b, stops[j].colour};
        i = j;
    }
    return anchors;
}

} // namespace ombrix::ramp
