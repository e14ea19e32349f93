// SPDX-License-Identifier: MIT
#pragma once

#include "core/code_rows.h"
#include "widgets/key_moves.h"
#include "widgets/row_layouts.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QKeySequence>
#include <QString>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QMenu;
class QTextLayout;

namespace ombrix::widgets {

/** A read-only code box without wrap: a view on a `CodeRows`, which holds the code once, as
 *  Windows-1251 bytes, with its row index. Only the rows in view are converted and laid out,
 *  and their layouts are kept while they stay in view; a caret, a selection band and a click
 *  are all measured on those layouts by one function. The vertical scroll bar is always on,
 *  the horizontal one never (the view follows the caret sideways). The text is selectable by
 *  mouse and keyboard (by words with Ctrl, as the text box), and every selection made is offered
 *  as the X11 selection clipboard; a drag past an edge keeps scrolling while the button is held. Ctrl+C
 *  and the context menu copy the selection. `textChanged` follows every change of the text
 *  made from code. */
class CodeView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CodeView(QWidget* parent);
    ~CodeView() override;

    /** Replaces the code by `cp1251` (lines ended by CR LF or LF). */
    void setCode(std::string cp1251);
    /** Empties the box; reports a change only when it held text. */
    void clear();
    /** Clears the box as clear() does and hands over the code it held, for the next code to
     *  be written in its memory. */
    std::string takeCode();

    /** The code as it was set, byte for byte. */
    const std::string& code() const { return rows_.code(); }
    bool isEmpty() const { return rows_.code().empty(); }
    /** How many bytes of the code are from 0x80 up: what its copies in other encodings need. */
    std::size_t upperBytes() const { return rows_.upperBytes(); }
    /** The code as Unicode. */
    QString text() const;

    /** The list of lines: one per line end, plus a last line without one; the empty
     *  remainder after the final line end is not a line. */
    std::size_t lineCount() const;
    /** Line `index` without its line end, as bytes. */
    std::string_view line(std::size_t index) const;

    /** The selection as offsets into the code (equal when nothing is selected). */
    std::size_t selectionStart() const;
    std::size_t selectionEnd() const;
    std::size_t cursorPosition() const { return caret_.cursor; }
    /** Selects from `anchor` to `position` (offsets, clamped to the code, never inside a line end). */
    void select(std::size_t anchor, std::size_t position);
    void selectAll();
    QString selectedText() const;
    /** Puts the selection on the clipboard as plain text. */
    void copy() const;

    /** The first row in view. */
    std::size_t firstVisibleRow() const;
    /** The box's one context menu, made at its first use and kept, so that a screen reader's
     *  view of its items stays whole: "Копировать" (enabled while there is a selection),
     *  "Выделить всё" (while there is code), then the actions added here. */
    QMenu* contextMenu();
    void addContextAction(QAction* action);

    /** The rect of the character at `offset`, in viewport coordinates. */
    QRect characterRect(std::size_t offset) const;
    /** The offset of the character boundary nearest to `point` (viewport coordinates). */
    std::size_t offsetAt(QPoint point) const;

signals:
    void textChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void timerEvent(QTimerEvent* event) override;

private:
    std::size_t rowCount() const { return rows_.rowCount(); }
    std::size_t rowOf(std::size_t offset) const { return rows_.rowOf(offset); }
    std::size_t rowStart(std::size_t row) const { return rows_.rowStart(row); }
    std::size_t rowEnd(std::size_t row) const { return rows_.rowEnd(rows_.rowStart(row)); }
    int rowHeight() const;
    int visibleRows() const;
    const QTextLayout& layoutOf(std::size_t row) const;
    int boundaryX(std::size_t row, std::size_t column) const;
    std::size_t columnAt(std::size_t row, int x) const;
    int xOf(std::size_t offset) const;  // in the row, before the horizontal scroll
    void setRows(CodeRows rows);
    void updateScrollBar();
    void moveCursor(std::size_t position, bool keepAnchor);
    void setCaret(textmodel::Caret caret);
    void ensureCursorVisible();
    std::size_t moveTarget(const KeyMove& key) const;
    bool handleMove(QKeyEvent* event);
    void dragTo(QPoint point);
    void paintRow(QPainter& painter, std::size_t row, std::size_t start, int top, bool caret) const;

    CodeRows rows_;
    mutable RowLayouts layouts_;  // of rows in view or near it
    textmodel::Caret caret_;
    int leftOffset_ = 0;  // horizontal scroll in pixels
    bool dragging_ = false;
    QPoint dragPoint_;      // where the held button was last seen, in viewport coordinates
    QBasicTimer autoScroll_;  // runs while the held button is past an edge
    QMenu* contextMenu_ = nullptr;
    QAction* copyItem_ = nullptr;
    QAction* selectAllItem_ = nullptr;
};

} // namespace ombrix::widgets
