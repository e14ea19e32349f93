// SPDX-License-Identifier: MIT
// The text box's keys: moves and selections, deletions, undo and redo, the clipboard, typing.
#include "widgets/text_box.h"

#include <QKeyEvent>

namespace ombrix::widgets {
namespace {

// Sends each key press through three stages: handleMove, then handleEdit, then typing; the first
// that takes the key ends the search, and a key none takes is ignored. Before that,
// overridesShortcut decides whether the box or the window's shortcuts get the key. It works from
// its own list, so a key added to a handler must be added there too, or a window shortcut on the
// same key would win.
bool isRedo(const QKeyEvent* event)
{
    const QKeyCombination combination = event->keyCombination();
    // Both chords redo on every platform, whichever of them the platform's standard binding names.
    return event->matches(QKeySequence::Redo) || combination == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)
           || combination == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
}

// A key that types its text: not a control chord, and some character to type.
bool typesText(const QKeyEvent* event)
{
    // The keypad flag is dropped so that its digits type. Ctrl+Alt is let through, because AltGr
    // characters arrive that way on Windows.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    const QString text = event->text();
    // Neither half of a surrogate pair nor a soft hyphen counts as printable in Qt, so they are
    // let through by name. The soft hyphen is in the code page; a surrogate pair is not, so it is
    // taken here and then refused by the conversion.
    return !text.isEmpty() && (text.at(0).isPrint() || text.at(0).isSurrogate() || text.at(0) == QChar::SoftHyphen);
}

// The standard keys that handleMove and handleEdit match. Backspace is absent because it is tested
// by key code in both places.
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
    QKeySequence::SelectEndOfDocument,
};

} // namespace

void TextBox::keyPressEvent(QKeyEvent* event)
{
    if (handleMove(event) || handleEdit(event)) {
        event->accept();
        return;
    }
    if (typesText(event)) {
        // With nothing selected both ends are the caret, and the replacement is a plain insertion.
        applyUserText(selectionStart(), selectionEnd(), event->text(), TextEdit::Kind::Typing);
        event->accept();  // a refused character is taken and dropped
        return;
    }
    event->ignore();
}

bool TextBox::handleMove(QKeyEvent* event)
{
    // Each row pairs a move with its selecting twin and one function for the place both go to, so
    // that only the matched row's target is worked out. The text is a single line, so line, block
    // and document share the same ends: 0 and the text's size.
    const struct {
        QKeySequence::StandardKey move, select;
        std::size_t (*target)(const TextBox&);
    } moves[] = {
        {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar,
         [](const TextBox& box) { return std::min(box.cursor_ + 1, box.text_.size()); }},
        {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar,
         [](const TextBox& box) { return box.cursor_ - (box.cursor_ > 0 ? 1 : 0); }},
        {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, [](const TextBox& box) { return box.nextWord(box.cursor_); }},
        {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord,
         [](const TextBox& box) { return box.previousWord(box.cursor_); }},
        {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, [](const TextBox&) { return std::size_t{0}; }},
        {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, [](const TextBox& box) { return box.text_.size(); }},
        {QKeySequence::MoveToStartOfBlock, QKeySequence::SelectStartOfBlock, [](const TextBox&) { return std::size_t{0}; }},
        {QKeySequence::MoveToEndOfBlock, QKeySequence::SelectEndOfBlock, [](const TextBox& box) { return box.text_.size(); }},
        {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, [](const TextBox&) { return std::size_t{0}; }},
        {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, [](const TextBox& box) { return box.text_.size(); }},
    };
    for (const auto& [move, select, target] : moves) {
        if (event->matches(select)) {
            // Keeping the anchor makes the selection stretch or shrink from where it began.
            moveCursor(target(*this), true);
            copyToSelectionClipboard();
            return true;
        }
        if (event->matches(move)) {
            // An arrow over a selection goes to the selection's edge on its side.
            if (hasSelectedText() && move == QKeySequence::MoveToNextChar)
                moveCursor(selectionEnd(), false);
            else if (hasSelectedText() && move == QKeySequence::MoveToPreviousChar)
                moveCursor(selectionStart(), false);
            else
                moveCursor(target(*this), false);
            // The key counts as handled even when the caret already stands at the end it moves to,
            // so it does not pass on to the parent widget.
            return true;
        }
    }
    return false;
}

// Returns whether the key is one of the box's commands, even if the command finds nothing to do.
// Single-letter deletions carry their own kinds, so that a run of them can merge into one undo
// step; word deletions are of kind Other, which never merges.
bool TextBox::handleEdit(QKeyEvent* event)
{
    // Shift and the keypad flag do not matter to Delete and Backspace. With Ctrl or Alt, these
    // keys act only where the platform's standard bindings match one of the tests here.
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
        paste();
    else if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        copyToSelectionClipboard();
    } else if (event->matches(QKeySequence::DeleteStartOfWord))
        deleteBackward(previousWord(cursor_), TextEdit::Kind::Other);
    else if (event->matches(QKeySequence::DeleteEndOfWord))
        deleteForward(nextWord(cursor_), TextEdit::Kind::Other);
    else if (event->matches(QKeySequence::Delete) || (event->key() == Qt::Key_Delete && plain))
        deleteForward(std::min(cursor_ + 1, text_.size()), TextEdit::Kind::Delete);
    else if (event->key() == Qt::Key_Backspace && plain)
        deleteBackward(cursor_ - (cursor_ > 0 ? 1 : 0), TextEdit::Kind::Backspace);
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
    if (isRedo(event))
        return true;
    // Beyond the standard keys, a chord with Ctrl or Alt is left to the window.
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
        // Qt numbers character keys below Key_Escape and special keys from it up. So a plain A
        // types here even if the window has a shortcut on it, while F5 goes to the window.
        return event->key() < Qt::Key_Escape;
    }
}

} // namespace ombrix::widgets
