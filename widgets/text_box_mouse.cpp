// SPDX-License-Identifier: MIT
// The text box and the mouse: clicks, drags and double-clicks that select, dragging text out and
// dropping it in, the middle button's paste of the selection, and the context menu.
#include "widgets/text_box.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QStyleHints>

namespace ombrix::widgets {

// Turns a left press into one of three gestures: a third click selects everything, a press inside
// the selection may become a drag, any other press moves the caret and starts selecting. The press
// records its choice in dragCandidate_ or selecting_, which the move and release handlers read and
// the release clears. A double-click starts the timer by which the next press is known as a third
// click. For drops, dropCaret_ holds the landing place while a drag hovers and is reset when it
// leaves or lands.
void TextBox::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // Where the platform has no selection clipboard, the middle button falls through to the next
    // test and is ignored. The paste goes to the point clicked and does not replace the selection.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        const std::size_t at = offsetAt(point);
        applyUserText(at, at, QGuiApplication::clipboard()->text(QClipboard::Selection), TextEdit::Kind::Other);
        return;
    }
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The third click must come while the timer runs and near the double-click. Stopping the timer
    // makes a fourth press an ordinary one.
    if (tripleClick_.isActive() && (point - tripleClickPoint_).manhattanLength() < QApplication::startDragDistance()) {
        tripleClick_.stop();
        selectAll();
        copyToSelectionClipboard();
        return;
    }
    pressPoint_ = point;
    const bool extend = event->modifiers().testFlag(Qt::ShiftModifier);
    const qreal x = point.x() - textArea().x();
    // xInView counts from the text area's left edge, hence the shifted x. The right edge is
    // outside the selection, and Shift always extends instead of dragging.
    dragCandidate_ = !extend && hasSelectedText() && x >= xInView(selectionStart()) && x < xInView(selectionEnd());
    selecting_ = !dragCandidate_;
    // A press inside the selection leaves it as it is until a move or the release shows whether
    // this is a drag or a click.
    if (selecting_)
        moveCursor(offsetAt(point), extend);
}

void TextBox::mouseMoveEvent(QMouseEvent* event)
{
    if (!event->buttons().testFlag(Qt::LeftButton))
        return;
    const QPoint point = event->position().toPoint();
    if (dragCandidate_) {
        if ((point - pressPoint_).manhattanLength() >= QApplication::startDragDistance()) {
            // Cleared first because the drag runs its own event loop: a release seen afterwards
            // must not be taken for a click in the selection.
            dragCandidate_ = false;
            startDrag();
        }
        return;
    }
    if (selecting_)
        moveCursor(offsetAt(point), true);
}

void TextBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (dragCandidate_)  // a click in the selection without a drag puts the caret there
        moveCursor(offsetAt(event->position().toPoint()), false);
    else if (selecting_)
        copyToSelectionClipboard();
    dragCandidate_ = selecting_ = false;
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Uses the letter under the pointer, not the nearest boundary: on the right half of a word's
    // last letter, that boundary already lies behind the word.
    selectWordAt(letterAt(event->position().toPoint()));
    copyToSelectionClipboard();
    dragCandidate_ = selecting_ = false;
    tripleClickPoint_ = event->position().toPoint();
    tripleClick_.start(QApplication::doubleClickInterval(), this);
}

// --- drag and drop -----------------------------------------------------------------------------

// Drags the selection out; moved elsewhere, it leaves the box.
void TextBox::startDrag()
{
    const std::size_t start = selectionStart();
    const std::size_t end = selectionEnd();
    // The text may change while the drag runs, so a copy is kept to compare with afterwards.
    const std::string dragged = text_.substr(start, end - start);
    auto* mime = new QMimeData;
    mime->setText(selectedText());
    // The box may be destroyed during the drag's event loop; the pointer then turns null and no
    // member is touched.
    QPointer<TextBox> self(this);
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    // A move that ends in this same box has already been completed by dropEvent, so deleting here
    // as well would take out text twice.
    if (self.isNull() || action != Qt::MoveAction || drag->target() == this)
        return;
    if (text_.compare(start, end - start, dragged) == 0)  // the box still holds it where it was
        applyEdit(start, end, {}, TextEdit::Kind::Other);
}

bool TextBox::acceptsDrop(const QMimeData* offered) const { return offered != nullptr && offered->hasText(); }

void TextBox::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptsDrop(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TextBox::dragMoveEvent(QDragMoveEvent* event)
{
    if (!acceptsDrop(event->mimeData())) {
        event->ignore();
        return;
    }
    dropCaret_ = offsetAt(event->position().toPoint());
    update();
    event->acceptProposedAction();
}

void TextBox::dragLeaveEvent(QDragLeaveEvent*)
{
    dropCaret_ = SIZE_MAX;
    update();
}

// A drop inserts what the code page holds of the text; of a text it holds none of, nothing
// lands and the source keeps it. Moved within the box, the text leaves its old place.
void TextBox::dropEvent(QDropEvent* event)
{
    // Reset before any return, so that no drop caret stays behind after a refused drop.
    dropCaret_ = SIZE_MAX;
    update();
    if (!acceptsDrop(event->mimeData())) {
        event->ignore();
        return;
    }
    std::size_t at = offsetAt(event->position().toPoint());
    const QString dropped = event->mimeData()->text();
    // A copy dragged within the box is not a move, and the original stays.
    const bool moveWithin = event->source() == this && event->dropAction() == Qt::MoveAction && hasSelectedText();
    if (moveWithin) {
        // Dropping the selection on itself or at either edge would change nothing. Reporting
        // IgnoreAction tells startDrag that nothing was moved.
        if (at >= selectionStart() && at <= selectionEnd()) {
            event->setDropAction(Qt::IgnoreAction);
            event->accept();
            return;
        }
        // The landing place was found before the deletion, so text removed in front of it must be
        // taken off. With "bc" selected in "abcdef" and a drop at 5, it becomes 3: the deletion
        // leaves "adef" and the insertion gives "adebcf".
        if (at > selectionEnd())
            at -= selectionEnd() - selectionStart();
        del();
    }
    const std::size_t before = text_.size();
    applyUserText(at, at, dropped, TextEdit::Kind::Other);
    // The growth shows how much landed, since the code page may hold less than was dropped: of
    // five characters with two outside it, three are added and then selected.
    const std::size_t added = text_.size() - before;
    if (added == 0 && !moveWithin) {
        event->ignore();
        return;
    }
    select(at, at + added);
    event->acceptProposedAction();
}

// --- context menu ------------------------------------------------------------------------------

QMenu* TextBox::createStandardContextMenu()
{
    // The box owns the menu until someone deletes it. Which items are enabled is settled here and
    // does not follow later changes, so a menu is made afresh for each use.
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    const bool showKeys = !QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus)
                          && QGuiApplication::styleHints()->showShortcutsInContextMenus();
    // Qt's own edit's items, in its words, so that its loaded translation applies.
    const auto item = [&](const char* source, QKeySequence::StandardKey key, const char* name, bool enabled, auto act) {
        QString caption = QCoreApplication::translate("QLineEdit", source);
        // Text after the tab is shown in the shortcut column but binds no key; the keys still
        // reach the box through keyPressEvent.
        if (showKeys && key != QKeySequence::UnknownKey)
            caption += u'\t' + QKeySequence(key).toString(QKeySequence::NativeText);
        QAction* action = menu->addAction(caption, this, act);
        action->setObjectName(QLatin1String(name));
        action->setEnabled(enabled);
    };
    const bool selected = hasSelectedText();
    item(QT_TRANSLATE_NOOP("QLineEdit", "&Undo"), QKeySequence::Undo, "edit-undo", isUndoAvailable(), [this] { undo(); });
    item(QT_TRANSLATE_NOOP("QLineEdit", "&Redo"), QKeySequence::Redo, "edit-redo", isRedoAvailable(), [this] { redo(); });
    menu->addSeparator();
    item(QT_TRANSLATE_NOOP("QLineEdit", "Cu&t"), QKeySequence::Cut, "edit-cut", selected, [this] { cut(); });
    item(QT_TRANSLATE_NOOP("QLineEdit", "&Copy"), QKeySequence::Copy, "edit-copy", selected, [this] { copy(); });
    item(QT_TRANSLATE_NOOP("QLineEdit", "&Paste"), QKeySequence::Paste, "edit-paste",
         !QGuiApplication::clipboard()->text().isEmpty(), [this] { paste(); });
    item(QT_TRANSLATE_NOOP("QLineEdit", "Delete"), QKeySequence::UnknownKey, "edit-delete", selected, [this] { del(); });
    menu->addSeparator();
    // Offered only while some of the text is still unselected.
    item(QT_TRANSLATE_NOOP("QLineEdit", "Select All"), QKeySequence::SelectAll, "select-all",
         !text_.empty() && selectionEnd() - selectionStart() < text_.size(), [this] { selectAll(); });
    return menu;
}

void TextBox::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    // popup returns at once, so the menu has to delete itself when it closes; otherwise each
    // right-click would leave one more child on the box.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

} // namespace ombrix::widgets
