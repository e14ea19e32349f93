// SPDX-License-Identifier: MIT
#include "widgets/key_moves.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

namespace ombrix::widgets {

// Translates a key event into a caret move by trying it against a table of the platform's standard
// key bindings, and puts selected text on the selection clipboard. The first row that matches
// decides both the move and whether it selects: a key bound to SelectNextChar gives NextChar with
// `select` true. The two functions share no state.
std::optional<KeyMove> keyMoveOf(const QKeyEvent* event, bool rows)
{
    using textmodel::Move;
    // Each row pairs the plain and the selecting binding of one move. The block bindings give the
    // same moves as the line ones, so a platform that binds its keys to either is served.
    const struct {
        QKeySequence::StandardKey move, select;
        Move to;
        bool betweenRows;
    } keys[] = {
        {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, Move::NextChar, false},
        {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, Move::PreviousChar, false},
        {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, Move::NextWord, false},
        {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord, Move::PreviousWord, false},
        {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, Move::StartOfLine, false},
        {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, Move::EndOfLine, false},
        {QKeySequence::MoveToStartOfBlock, QKeySequence::SelectStartOfBlock, Move::StartOfLine, false},
        {QKeySequence::MoveToEndOfBlock, QKeySequence::SelectEndOfBlock, Move::EndOfLine, false},
        {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, Move::StartOfDocument, false},
        {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, Move::EndOfDocument, false},
        {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, Move::NextLine, true},
        {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, Move::PreviousLine, true},
        {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, Move::NextPage, true},
        {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, Move::PreviousPage, true},
    };
    for (const auto& [move, select, to, betweenRows] : keys) {
        // Without rows these bindings aren't even tried, so such a key normally ends in nullopt
        // and the caller can pass it on.
        if (betweenRows && !rows)
            continue;
        if (event->matches(select))
            return KeyMove{to, true};
        if (event->matches(move))
            return KeyMove{to, false};
    }
    return std::nullopt;
}

void offerSelection(const QString& selected)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // An empty selection returns early in effect: what the clipboard already offers stays there.
    if (!selected.isEmpty() && clipboard->supportsSelection())
        clipboard->setText(selected, QClipboard::Selection);
}

} // namespace ombrix::widgets
