// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

namespace ombrix::textmodel {

// Words of a Windows-1251 text (one byte a character), bounded as a desktop line edit bounds
// them: a word is a run of letters and signs between blanks, and the ASCII punctuation marks
// (. , ? ! : ; - / and the like) are runs of their own; typographic signs such as « » — – №
// € © … belong to the word they stand in.

/** Where Ctrl+Right goes from `from`: over the rest of the word (or the run of marks), then the blanks. */
std::size_t nextWordStart(std::string_view text, std::size_t from);
/** Where Ctrl+Left goes from `from`: back over the blanks, then over the word (or the marks). */
std::size_t previousWordStart(std::string_view text, std::size_t from);

struct Span {
    std::size_t start = 0;
    std::size_t end = 0;
    bool operator==(const Span&) const = default;
};

/** What a double-click at the character boundary `position` selects. */
Span wordAt(std::string_view text, std::size_t position);

} // namespace ombrix::textmodel
