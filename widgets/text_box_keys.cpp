// SPDX-License-Identifier: MIT
// The text box's keys: moves and selections, deletions, undo and redo, the clipboard, typing.
#include "widgets/text_box.h"

#include "textmodel/words.h"
#include "widgets/key_moves.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

namespace ombrix::widgets {
namespace {

// Ctrl+Y and Ctrl+Shift+Z redo on every platform, on top of whatever the platform binds.
// handleEdit and overridesShortcut both ask here, so the keys claimed from the window's shortcuts
// stay the same as the keys that redo.
bool isRedo(const QKeyEvent* event)
{
    const QKeyCombination combination = event->keyCombination();
    return event->matches(QKeySequence::Redo) || combination == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)
           || combination == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
}

// A key that types its text: not a control chord, and some character to type.
bool typesText(const QKeyEvent* event)
{
    // The keypad flag is masked out so that Ctrl with a keypad digit still counts as a control
    // chord. Only Ctrl and Ctrl+Shift are turned away: Ctrl+Alt passes, because AltGr can arrive
    // as that pair and types characters on many layouts.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    // Only the first UTF-16 unit is judged. Half of a surrogate pair and the soft hyphen are not
    // printable to QChar, so each needs its own test to get through to applyUserText.
    const QString text = event->text();
    return !text.isEmpty() && (text.at(0).isPrint() || text.at(0).isSurrogate() || text.at(0) == QChar::SoftHyphen);
}

// Read by overridesShortcut alone. A standard key newly handled in handleMove or handleEdit
// belongs here too, or a window shortcut on the same keys may take it first.
constexpr QKeySequence::StandardKey handledKeys[] = {
    QKeySequence::Undo,          QKeySequence::Redo,
    QKeySequence::Cut,           QKeySequence::Copy,
    QKeySequence::Paste,         QKeySequence::SelectAll,
    QKeySequence::Delete,        QKeySequence::DeleteStartOfWord,
    QKeySequence::DeleteEndOfWord, QKeySequence::MoveToNextChar,
    QKeySequence::MoveToPreviousChar, QKeySequence::SelectNextChar,
    QKeySequence::SelectPreviousChar, QKeySequence::MoveToNextWord,
    QKeySequence::MoveToPreviousWord, QKeySequence::SelectNextWord,
    QKeySequence::SelectPreviousWord, QKeySequence::MoveToStartOfLine,
    QKeySequence::MoveToEndOfLine, QKeySequence::SelectStartOfLine,
    QKeySequence::SelectEndOfLine, QKeySequence::MoveToStartOfBlock,
    QKeySequence::MoveToEndOfBlock, QKeySequence::SelectStartOfBlock,
    QKeySequence::SelectEndOfBlock, QKeySequence::MoveToStartOfDocument,
    QKeySequence::MoveToEndOfDocument, QKeySequence::SelectStartOfDocument,
    QKeySequence::SelectEndOfDocument, QKeySequence::DeleteEndOfLine,
    QKeySequence::DeleteCompleteLine,
};

} // namespace

// Moves are tried first, then edits, and typing comes last, so a key bound to a command never
// types its text.
void TextBox::keyPressEvent(QKeyEvent* event)
{
    if (handleMove(event) || handleEdit(event)) {
        event->accept();
        return;
    }
    if (typesText(event)) {
        // With no selection both ends equal the caret, and the replacement is a plain insertion.
        applyUserText(selectionStart(), selectionEnd(), event->text(), TextEdit::Kind::Typing);
        event->accept();  // a refused character is taken and dropped
        return;
    }
    // An ignored key event goes on to the parent widget.
    event->ignore();
}

bool TextBox::handleMove(QKeyEvent* event)
{
    const std::optional<KeyMove> key = keyMoveOf(event, false);
    if (!key)
        return false;
    // The select flag serves twice: it shapes the target that moveInLine computes, and it makes
    // moveCursor keep the anchor so that the selection extends.
    moveCursor(textmodel::moveInLine(cp1251(), line_.caret(), key->move, key->select), key->select);
    if (key->select)
        copyToSelectionClipboard();
    return true;
}

// Where the X11 keys bind Ctrl+Shift+Insert to pasting, it pastes the selection clipboard, as in
// Qt's line edit; every other paste key pastes the clipboard.
void TextBox::pasteFrom(const QKeyEvent* event)
{
    const bool selection = event->key() == Qt::Key_Insert
                           && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
                           && QGuiApplication::clipboard()->supportsSelection();
    if (selection)
        insert(QGuiApplication::clipboard()->text(QClipboard::Selection));
    else
        paste();
}

// Returns true for a recognised key even when nothing changes, as with Delete at the end: with the
// caret at 5 of 5 characters the target is min(6, 5) = 5, an empty range. Backspace at 0 subtracts
// 0, since the unsigned position would wrap.
bool TextBox::handleEdit(QKeyEvent* event)
{
    // Shift still counts as plain, so the order of the tests matters: where the platform binds
    // Shift+Delete to Cut, that branch must come before the Delete one.
    const bool plain = !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    if (event->matches(QKeySequence::Undo))
        undo();
    else if (isRedo(event))
        redo();
    else if (event->matches(QKeySequence::Cut))
        cut();
    else if (event->matches(QKeySequence::Copy))
        copy();
    else if (event->matches(QKeySequence::Paste))
        pasteFrom(event);
    else if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        copyToSelectionClipboard();
    } else if (event->matches(QKeySequence::DeleteStartOfWord))
        deleteBackward(textmodel::previousWordStart(cp1251(), cursorPosition()), TextEdit::Kind::Other);
    else if (event->matches(QKeySequence::DeleteEndOfWord))
        deleteForward(textmodel::nextWordStart(cp1251(), cursorPosition()), TextEdit::Kind::Other);
    else if (event->matches(QKeySequence::DeleteEndOfLine)) {  // cut to the end, as Qt's edit does
        // This drops any earlier selection, so the cut takes exactly what lies from the caret to
        // the end.
        select(cursorPosition(), line_.text().size());
        cut();
    } else if (event->matches(QKeySequence::DeleteCompleteLine)) {
        selectAll();
        cut();
    }
    else if (event->matches(QKeySequence::Delete) || (event->key() == Qt::Key_Delete && plain))
        deleteForward(std::min(cursorPosition() + 1, line_.text().size()), TextEdit::Kind::Delete);
    else if (event->key() == Qt::Key_Backspace && (plain || event->modifiers() == Qt::AltModifier))  // as Qt's edit
        deleteBackward(cursorPosition() - (cursorPosition() > 0 ? 1 : 0), TextEdit::Kind::Backspace);
    else
        return false;
    return true;
}

// The keys that the box uses itself win over the window's shortcuts, as in Qt's own edit; the
// window's other shortcuts (Ctrl+H, Ctrl+B) go to the window.
bool TextBox::overridesShortcut(QKeyEvent* event) const
{
    for (const QKeySequence::StandardKey key : handledKeys) {
        if (event->matches(key))
            return true;
    }
    // Asked separately because the table covers only the platform's own redo binding.
    if (isRedo(event))
        return true;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier && modifiers != Qt::KeypadModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Backspace:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return true;
    default:
        // Qt numbers character keys by their Unicode value, below Key_Escape (0x01000000): the A
        // key, 0x41, is claimed as typing, while Tab, Enter and the function keys lie above and
        // stay with the window. The editing keys listed above also lie beyond that limit, hence
        // their own cases.
        return event->key() < Qt::Key_Escape;
    }
}

} // namespace ombrix::widgets
