// SPDX-License-Identifier: MIT
// The text box and the mouse: clicks, drags and double-clicks that select, texts dropped in, the middle button's paste of the selection, and the context menu.
#include "widgets/text_box.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QInputMethod>
#include <QMimeData>
#include <QStyleHints>

namespace ombrix::widgets {

void TextBox::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    commitPreedit();
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        const std::size_t at = offsetAt(point);
        applyUserText(at, at, QGuiApplication::clipboard()->text(QClipboard::Selection), TextEdit::Kind::Other);
        return;
    }
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (tripleClick_.isActive() && (point - tripleClickPoint_).manhattanLength() < QApplication::startDragDistance()) {
        tripleClick_.stop();
        selectAll();
        copyToSelectionClipboard();
        return;
    }
    // As in Qt's line edit without dragging: a press in the selection starts a new one too.
    selecting_ = true;
    moveCursor(offsetAt(point), event->modifiers().testFlag(Qt::ShiftModifier));
}

// A click while an input method composes commits the composed text where it was typed: the
// input method is asked to, and what it leaves is committed here.
void TextBox::commitPreedit()
{
    if (preedit_.text.isEmpty())
        return;
    QGuiApplication::inputMethod()->commit();
    if (preedit_.text.isEmpty())
        return;
    const QString composed = preedit_.text;
    preedit_.text.clear();
    invalidateView();
    applyUserText(selectionStart(), selectionEnd(), composed, TextEdit::Kind::Typing);
}

void TextBox::mouseMoveEvent(QMouseEvent* event)
{
    if (selecting_ && event->buttons().testFlag(Qt::LeftButton))
        moveCursor(offsetAt(event->position().toPoint()), true);
}

void TextBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (selecting_)
        copyToSelectionClipboard();
    selecting_ = false;
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    commitPreedit();
    selectWordAt(offsetAt(event->position().toPoint()));
    copyToSelectionClipboard();
    selecting_ = false;
    tripleClickPoint_ = event->position().toPoint();
    tripleClick_.start(QApplication::doubleClickInterval(), this);
}

// --- drops -------------------------------------------------------------------------------------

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
// lands and the source keeps it.
void TextBox::dropEvent(QDropEvent* event)
{
    dropCaret_ = SIZE_MAX;
    update();
    if (!acceptsDrop(event->mimeData())) {
        event->ignore();
        return;
    }
    const std::size_t at = offsetAt(event->position().toPoint());
    const std::size_t before = line_.size();
    applyUserText(at, at, event->mimeData()->text(), TextEdit::Kind::Other);
    const std::size_t added = line_.size() - before;
    if (added == 0) {
        event->ignore();
        return;
    }
    select(at, at + added);
    event->acceptProposedAction();
}

// --- context menu ------------------------------------------------------------------------------

QMenu* TextBox::createStandardContextMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    const bool showKeys = !QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus)
                          && QGuiApplication::styleHints()->showShortcutsInContextMenus();
    // Qt's own edit's items, in its words, so that its loaded translation applies.
    const auto item = [&](const char* source, QKeySequence::StandardKey key, const char* name, bool enabled, auto act) {
        QString caption = QCoreApplication::translate("QLineEdit", source);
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
    item(QT_TRANSLATE_NOOP("QLineEdit", "Select All"), QKeySequence::SelectAll, "select-all",
         !line_.text().empty() && selectionEnd() - selectionStart() < line_.text().size(), [this] {
             selectAll();
             copyToSelectionClipboard();
         });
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
