// SPDX-License-Identifier: MIT
#pragma once

#include "textmodel/line_text.h"

#include <QBasicTimer>
#include <QPoint>
#include <QString>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <string>

class QMenu;
class QMimeData;
class QStyleOptionFrame;

namespace ombrix::widgets {

/** A single-line edit that holds its text once, as Windows-1251 bytes (a `textmodel::LineText`
 *  holds the text, the caret, the edits and their history), and lays out only the letters in
 *  view, so that a keystroke, a caret blink or a paint costs the same at any length. It takes
 *  only the characters of the code page (no control characters): a typed character outside it
 *  is refused, a paste, a drop or an input method's text keeps the rest. It has no length
 *  limit. It edits as Qt's line edit does: caret, selection by keys and mouse (a drag selects,
 *  also from inside a selection), words by Ctrl and double-click, undo and redo in bounded
 *  memory, cut, copy, paste, drops, the X11 selection clipboard, the context menu with Qt's own
 *  (translated) items, input methods, and the accessible text and editable-text interfaces.
 *  `changedByUser` follows every edit that changes the text, by keys, mouse, menu, input method
 *  or assistive technology; `setText` and `clear` report none. */
class TextBox : public QWidget {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent);

    /** The text as Unicode. */
    QString text() const;
    /** The text as it is held: one code-page byte per character. */
    const std::string& cp1251() const { return line_.text(); }
    qsizetype length() const { return static_cast<qsizetype>(line_.size()); }
    /** Replaces the text from code, with what the code page holds of `text`: the caret goes to
     *  the end, the history is emptied, no change is reported. */
    void setText(const QString& text);
    void clear() { setText({}); }

    std::size_t cursorPosition() const { return line_.caret().cursor; }
    void setCursorPosition(std::size_t position) { select(position, position); }
    std::size_t selectionStart() const { return line_.caret().start(); }
    std::size_t selectionEnd() const { return line_.caret().end(); }
    bool hasSelectedText() const { return line_.caret().hasSelection(); }
    QString selectedText() const;
    /** Selects from `anchor` to `position` (clamped to the text); the caret goes to `position`. */
    void select(std::size_t anchor, std::size_t position);
    void selectAll() { select(0, line_.size()); }
    void deselect() { select(cursorPosition(), cursorPosition()); }

    // Edits as a user makes them: each reports a change when the text changes.
    /** Replaces the selection by what the code page holds of `text`; nothing when it holds none. */
    void insert(const QString& text);
    /** Replaces the characters from `from` to `to` by what the code page holds of `text`: an
     *  empty text deletes them, a text of which it holds nothing changes nothing. */
    void replace(std::size_t from, std::size_t to, const QString& text);
    void undo();
    void redo();
    bool isUndoAvailable() const { return line_.history().canUndo(); }
    bool isRedoAvailable() const { return line_.history().canRedo(); }
    void cut();
    void copy() const;
    void paste();
    /** Deletes the selection. */
    void del();
    const textmodel::EditHistory& history() const { return line_.history(); }

    /** A fresh context menu with Qt's own items: undo, redo, cut, copy, paste, delete, select all. */
    QMenu* createStandardContextMenu();

    /** Where the text is drawn, in widget coordinates. */
    QRect textArea() const;
    /** The caret's rect, in widget coordinates. */
    QRect cursorRect() const;
    /** The rect of the character at `offset`, in widget coordinates (empty when out of view). */
    QRect characterRect(std::size_t offset) const;
    /** The character boundary nearest to `point` (widget coordinates). */
    std::size_t offsetAt(QPoint point) const;
    /** The first character in view. */
    std::size_t firstVisible() const { return first_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    void changedByUser();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // The letters in view: from `first` on, `length` letters laid out (the input method's
    // pre-edit text included at the caret).
    struct View {
        std::size_t first = 0;
        std::size_t length = 0;
        QTextLayout layout;
    };

    // Each byte's advance in the font, for estimates only, and the widest of them.
    struct Advances {
        std::array<qreal, 256> of{};
        qreal widest = 1;
        bool known = false;
    };

    // The input method's text at the caret while it composes.
    struct Preedit {
        QString text;
        QList<QTextLayout::FormatRange> formats;
        int cursor = 0;
        bool cursorVisible = true;
    };

    // editing (text_box.cpp)
    using TextEdit = textmodel::TextEdit;
    void applyEdit(std::size_t from, std::size_t to, std::string bytes, TextEdit::Kind kind);
    void applyUserText(std::size_t from, std::size_t to, const QString& text, TextEdit::Kind kind);
    void textChanged(std::size_t at, std::string_view removed, std::string_view inserted);
    void caretChanged(textmodel::CaretChange change);
    void moveCursor(std::size_t position, bool keepAnchor);
    void deleteBackward(std::size_t to, TextEdit::Kind kind);
    void deleteForward(std::size_t to, TextEdit::Kind kind);
    void selectWordAt(std::size_t offset);
    void copyToSelectionClipboard() const;

    // keys (text_box_keys.cpp)
    bool handleMove(QKeyEvent* event);
    bool handleEdit(QKeyEvent* event);
    void pasteFrom(const QKeyEvent* event);
    bool overridesShortcut(QKeyEvent* event) const;

    // input methods (text_box_input.cpp)
    std::size_t surroundingStart() const;
    std::size_t surroundingEnd() const;

    // view (text_box_view.cpp)
    void initStyleOption(QStyleOptionFrame* option) const;
    const View& view() const;
    void invalidateView() { view_.reset(); }
    int lineTop() const;
    qreal measure(std::size_t from, std::size_t to) const;
    int toLayout(std::size_t offset) const;
    std::size_t fromLayout(int at) const;
    qreal xInView(std::size_t offset) const;  // from the left of the text area
    void ensureCursorVisible();
    void scrollToRightEdge(std::size_t end);
    const Advances& advances() const;
    qreal slack() const;
    std::size_t reachForward(std::size_t from, qreal width) const;
    std::size_t reachBackward(std::size_t end, qreal width) const;
    std::size_t offsetBeyondView(qreal x) const;
    void restartBlink();
    void updateCursor();

    // mouse and drops (text_box_mouse.cpp)
    void commitPreedit();
    bool acceptsDrop(const QMimeData* offered) const;

    textmodel::LineText line_;

    std::size_t first_ = 0;  // the first letter in view
    qreal shift_ = 0;        // how far the first letter stands left of the text area
    mutable std::unique_ptr<View> view_;
    mutable Advances advances_;

    Preedit preedit_;

    QBasicTimer blink_;
    bool caretOn_ = false;

    bool selecting_ = false;  // pressed, and selecting as the mouse moves
    QBasicTimer tripleClick_;
    QPoint tripleClickPoint_;
    std::size_t dropCaret_ = SIZE_MAX;  // where a dragged text would land
};

} // namespace ombrix::widgets
