// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>

namespace ombrix::textmodel {

/** Where a caret stands and where its selection was begun: the selection runs between them. */
struct Caret {
    std::size_t anchor = 0;
    std::size_t cursor = 0;

    std::size_t start() const { return std::min(anchor, cursor); }
    std::size_t end() const { return std::max(anchor, cursor); }
    bool hasSelection() const { return anchor != cursor; }
    /** Puts the caret at `position`; without `keepAnchor` the selection goes. */
    void moveTo(std::size_t position, bool keepAnchor)
    {
        cursor = position;
        if (!keepAnchor)
            anchor = position;
    }
};

/** What a caret's change changed: the caret's place, the selected span (an empty one moving
 *  with the caret is none), or both. */
struct CaretChange {
    bool moved = false;
    bool reselected = false;
};

inline CaretChange changeBetween(const Caret& before, const Caret& after)
{
    const bool spanChanged = before.start() != after.start() || before.end() != after.end();
    return {before.cursor != after.cursor, spanChanged && (before.hasSelection() || after.hasSelection())};
}

} // namespace ombrix::textmodel
