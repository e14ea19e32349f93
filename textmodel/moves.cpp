// SPDX-License-Identifier: MIT
#include "textmodel/moves.h"

#include "textmodel/words.h"

namespace ombrix::textmodel {

bool movesWithinLine(Move move)
{
    switch (move) {
    case Move::NextLine:
    case Move::PreviousLine:
    case Move::NextPage:
    case Move::PreviousPage:
        return false;
    // The document's start and end land here too, so they count as moves within the line.
    default:
        return true;
    }
}

std::size_t moveInLine(std::string_view line, const Caret& caret, Move move, bool select)
{
    // A cursor beyond this line counts as standing at its end.
    const std::size_t at = std::min(caret.cursor, line.size());
    switch (move) {
    case Move::NextChar:
        // With 2 to 5 selected and the cursor at 2, the caret goes to 5, not 3.
        if (!select && caret.hasSelection())
            return std::min(caret.end(), line.size());
        return std::min(at + 1, line.size());
    case Move::PreviousChar:
        if (!select && caret.hasSelection())
            return std::min(caret.start(), line.size());
        // The offset is unsigned, so stepping back from 0 would wrap round.
        return at - (at > 0 ? 1 : 0);
    case Move::NextWord:
        return nextWordStart(line, at);
    case Move::PreviousWord:
        return previousWordStart(line, at);
    case Move::StartOfLine:
    case Move::StartOfDocument:
        return 0;
    default:  // the end of the line, the document's end, and what a single line has no rows for
        // Row and page moves still get an answer: backwards gives 0, forwards the line's size.
        return move == Move::PreviousLine || move == Move::PreviousPage ? 0 : line.size();
    }
}

} // namespace ombrix::textmodel
