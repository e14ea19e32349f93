// SPDX-License-Identifier: MIT
#pragma once

#include "textmodel/caret.h"

#include <cstddef>
#include <string_view>

namespace ombrix::textmodel {

/** The caret moves that keys make. Those within a line are worked out here; a view that holds
 *  several rows works out the others from its layout. */
enum class Move {
    NextChar,
    PreviousChar,
    NextWord,
    PreviousWord,
    StartOfLine,
    EndOfLine,
    NextLine,
    PreviousLine,
    NextPage,
    PreviousPage,
    StartOfDocument,
    EndOfDocument,
};

/** Whether `move` stays within a line (every move but those between rows and pages). */
bool movesWithinLine(Move move);

/** Where `move` takes the caret within `line` (offsets from the line's start): a character or
 *  a word on (see words.h), or the line's start or end. An arrow without `select` over a
 *  selection goes to the selection's edge on its side. */
std::size_t moveInLine(std::string_view line, const Caret& caret, Move move, bool select);

} // namespace ombrix::textmodel
