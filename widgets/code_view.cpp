// SPDX-License-Identifier: MIT
#include "widgets/code_view.h"

#include "platform/codepage.h"
#include "textmodel/words.h"
#include "widgets/code_view_accessible.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace ombrix::widgets {
namespace {

constexpr int margin = 2;  // between the frame and the text
constexpr int autoScrollInterval = 50;  // ms between the rows that a drag past an edge scrolls

} // namespace

// The callback reads `rows_` at the moment a row is asked for, so layouts already kept know
// nothing of new rows; whoever replaces `rows_` must clear `layouts_`. Column arithmetic
// throughout relies on one Windows-1251 byte becoming one QChar, which lets a column in a layout
// serve as a byte offset in its row.
CodeView::CodeView(QWidget* parent)
    : QAbstractScrollArea(parent), layouts_([this](std::size_t row) { return platform::fromCp1251(rows_.rowAt(rowStart(row))); })
{
    installCodeViewAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    updateScrollBar();
}

CodeView::~CodeView() = default;

// The caret is reset directly and not through `setCaret`: its old offsets may lie beyond the new
// code, and no caret event goes out. Telling listeners about the text is left to the callers.
void CodeView::setRows(CodeRows rows)
{
    rows_ = std::move(rows);
    layouts_.clear();
    caret_ = {};
    leftOffset_ = 0;
    updateScrollBar();
    viewport()->update();
}

void CodeView::setCode(std::string cp1251)
{
    // Read before `setRows` drops the old code. Converting the whole text is costly, so it happens
    // only while an accessibility tool is listening.
    const QString removed = QAccessible::isActive() && !isEmpty() ? text() : QString();
    setRows(CodeRows(std::move(cp1251)));
    // The new range only clamps the old scroll position: at row 50, code of the same length would
    // still open at row 50.
    verticalScrollBar()->setValue(0);
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, 0, removed, text());
        QAccessible::updateAccessibility(&event);
    }
    emit textChanged();
}

void CodeView::clear() { (void)takeCode(); }

// An empty box returns before any event or signal, which is what keeps `clear()` silent then.
// `setCode`, by contrast, emits `textChanged` even for equal or empty code.
std::string CodeView::takeCode()
{
    if (isEmpty())
        return {};
    if (QAccessible::isActive()) {
        // Sent while `rows_` still holds the code, as the event carries the removed text.
        QAccessibleTextRemoveEvent event(this, 0, text());
        QAccessible::updateAccessibility(&event);
    }
    // The released `rows_` is replaced at once, so slots of `textChanged` already find an empty
    // box while the old code waits in the local variable.
    std::string code = rows_.release();
    setRows(CodeRows());
    emit textChanged();
    return code;
}

QString CodeView::text() const { return platform::fromCp1251(code()); }

std::size_t CodeView::lineCount() const { return rows_.lineCount(); }

std::string_view CodeView::line(std::size_t index) const { return rows_.rowAt(rowStart(index)); }

std::size_t CodeView::selectionStart() const { return caret_.start(); }
std::size_t CodeView::selectionEnd() const { return caret_.end(); }

// An offset inside a line end is pulled back to the end of its row. In "ab\r\ncd", offset 3 lies
// between CR and LF and becomes 2, while offset 99 is first cut to 6.
void CodeView::select(std::size_t anchor, std::size_t position)
{
    const auto valid = [this](std::size_t offset) {
        offset = std::min(offset, code().size());
        return std::min(offset, rowEnd(rowOf(offset)));
    };
    setCaret({valid(anchor), valid(position)});
}

// The caret ends up at the end of the code, so the view scrolls to the bottom.
void CodeView::selectAll() { select(0, code().size()); }

QString CodeView::selectedText() const
{
    // The offsets count bytes, so the piece is cut before conversion. The result may be shorter
    // than the selected range, as each CR LF becomes one character: "a\r\nb" is four bytes but
    // gives three characters.
    QString selected = platform::fromCp1251(std::string_view(code()).substr(selectionStart(), selectionEnd() - selectionStart()));
    selected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return selected;
}

void CodeView::copy() const
{
    // With nothing selected the clipboard keeps what it had.
    if (selectionStart() != selectionEnd())
        QGuiApplication::clipboard()->setText(selectedText());
}

std::size_t CodeView::firstVisibleRow() const { return static_cast<std::size_t>(verticalScrollBar()->value()); }

QMenu* CodeView::contextMenu()
{
    if (contextMenu_ == nullptr) {
        contextMenu_ = new QMenu(this);
        copyItem_ = contextMenu_->addAction(QStringLiteral("Копировать"), this, &CodeView::copy);
        copyItem_->setObjectName(QStringLiteral("copy"));
        // `selectAll` alone does not offer the selection, so that selecting from code leaves the
        // X11 selection as it is; each user action that selects has to call `offerSelection`
        // itself.
        selectAllItem_ = contextMenu_->addAction(QStringLiteral("Выделить всё"), this, [this] {
            selectAll();
            offerSelection(selectedText());
        });
        selectAllItem_->setObjectName(QStringLiteral("selectAll"));
    }
    // The enabled states are refreshed only by this call, so the menu has to be fetched anew each
    // time it is opened.
    copyItem_->setEnabled(selectionStart() != selectionEnd());
    selectAllItem_->setEnabled(!isEmpty());
    return contextMenu_;
}

void CodeView::addContextAction(QAction* action) { contextMenu()->addAction(action); }

QRect CodeView::characterRect(std::size_t offset) const
{
    const std::size_t row = rowOf(offset);
    const std::size_t start = rowStart(row);
    // An offset within the line end is measured at the row's end, where the rect is one pixel
    // wide.
    const std::size_t column = std::min(offset, rows_.rowEnd(start)) - start;
    const auto rowsDown = static_cast<long long>(row) - static_cast<long long>(firstVisibleRow());
    // Computed in 64 bits and limited before the cast: a row 200,000,000 rows down at 16 pixels
    // each would be at 3,200,000,000, beyond an int, and is put at 1,073,741,824 instead.
    const int top = margin + static_cast<int>(std::clamp<long long>(rowsDown * rowHeight(), -(1LL << 30), 1LL << 30));
    const int x = boundaryX(row, column);
    const int width = start + column < rows_.rowEnd(start) ? boundaryX(row, column + 1) - x : 1;
    return {margin - leftOffset_ + x, top, width, rowHeight()};
}

std::size_t CodeView::offsetAt(QPoint point) const
{
    // Integer division rounds towards zero, so a point above the text needs one row less: with
    // 16-pixel rows, y = -5 gives -7 / 16 = 0, then -1, the row above the first in view. The clamp
    // below needs at least one row to exist, even for empty code.
    const int rowInView = (point.y() - margin) / rowHeight() - (point.y() < margin ? 1 : 0);
    const auto row = static_cast<std::size_t>(
        std::clamp<long long>(static_cast<long long>(firstVisibleRow()) + rowInView, 0, static_cast<long long>(rowCount() - 1)));
    return rowStart(row) + columnAt(row, point.x() - margin + leftOffset_);
}

// --- rows and their layouts ----------------------------------------------------------------

int CodeView::rowHeight() const { return std::max(1, fontMetrics().lineSpacing()); }

// Only whole rows count: a height of 100 with 16-pixel rows gives 98 / 16 = 6. The minimum of 1
// keeps page moves going in a view lower than a row.
int CodeView::visibleRows() const { return std::max(1, (viewport()->height() - margin) / rowHeight()); }

// The row's text laid out in one line, kept while the row stays near the view.
const QTextLayout& CodeView::layoutOf(std::size_t row) const
{
    // Callers hold the returned reference while `boundaryX` asks for the same row again, so a
    // repeated request for a row must not replace its layout.
    return layouts_.of(row, font(), firstVisibleRow(), 2 * static_cast<std::size_t>(visibleRows()) + 8);
}

// The one measure of the text across a row: the x, in whole pixels from the row's start, of
// the boundary before `column`. The caret is drawn there, a selection band starts and ends
// there, and a click goes to the boundary whose x is nearest.
int CodeView::boundaryX(std::size_t row, std::size_t column) const
{
    const QTextLine line = layoutOf(row).lineAt(0);
    return line.isValid() ? qRound(line.cursorToX(static_cast<int>(column))) : 0;
}

// The column of the boundary nearest to `x` (from the row's start), by `boundaryX`; halfway
// between two, the later one, as a click in a letter's right half goes after the letter.
std::size_t CodeView::columnAt(std::size_t row, int x) const
{
    const QTextLayout& layout = layoutOf(row);
    const QTextLine line = layout.lineAt(0);
    if (!line.isValid())
        return 0;
    const auto length = static_cast<std::size_t>(layout.text().size());
    auto column = static_cast<std::size_t>(std::clamp(line.xToCursor(x), 0, static_cast<int>(length)));
    const auto distance = [&](std::size_t at) { return std::abs(x - boundaryX(row, at)); };
    // Qt's answer is only a first guess, corrected here by the rounded positions that painting
    // uses. With boundaries at 0 and 8, x = 4 is 4 from both: the strict comparison does not step
    // back, and `<=` below steps on to column 1. This difference also keeps the two loops from
    // undoing each other.
    while (column > 0 && distance(column - 1) < distance(column))
        --column;
    while (column < length && distance(column + 1) <= distance(column))
        ++column;
    return column;
}

int CodeView::xOf(std::size_t offset) const
{
    const std::size_t row = rowOf(offset);
    return boundaryX(row, offset - rowStart(row));
}

// Depends on the row count, the view's height and the font, so a change in any of them must end
// here. The range stops where the last row reaches the bottom: 100 rows with 30 visible give 0 to
// 70.
void CodeView::updateScrollBar()
{
    const int visible = visibleRows();
    const auto rows = static_cast<long long>(rowCount());
    verticalScrollBar()->setRange(0, static_cast<int>(std::clamp<long long>(rows - visible, 0, INT_MAX)));
    verticalScrollBar()->setPageStep(visible);
    verticalScrollBar()->setSingleStep(1);
}

// --- caret and keys -----------------------------------------------------------------------

void CodeView::moveCursor(std::size_t position, bool keepAnchor) { setCaret({keepAnchor ? caret_.anchor : position, position}); }

// As in the text box, only real changes are told to assistive technology.
void CodeView::setCaret(textmodel::Caret caret)
{
    // Compared before `caret_` is overwritten. The events go out last, so a tool that reads back
    // on receiving one finds the new caret and the scrolled view.
    const textmodel::CaretChange change = textmodel::changeBetween(caret_, caret);
    caret_ = caret;
    ensureCursorVisible();
    viewport()->update();
    if (QAccessible::isActive() && change.moved) {
        QAccessibleTextCursorEvent event(this, static_cast<int>(caret_.cursor));
        QAccessible::updateAccessibility(&event);
    }
    if (QAccessible::isActive() && change.reselected) {
        QAccessibleTextSelectionEvent event(this, static_cast<int>(caret_.start()), static_cast<int>(caret_.end()));
        QAccessible::updateAccessibility(&event);
    }
}

void CodeView::ensureCursorVisible()
{
    const auto row = static_cast<int>(rowOf(caret_.cursor));
    QScrollBar* bar = verticalScrollBar();
    // Scrolls by the least that shows the row: with 30 rows visible from row 10, a caret in row 45
    // makes 16 the first row, so 45 is the last.
    if (row < bar->value())
        bar->setValue(row);
    else if (row >= bar->value() + visibleRows())
        bar->setValue(row - visibleRows() + 1);
    const int x = xOf(caret_.cursor);
    const int room = std::max(1, viewport()->width() - 2 * margin);
    // Keeps x within the visible width: with 100 pixels of room and x = 250, an offset of 0
    // becomes 151, while x = 20 allows -79 to 20 and leaves 0 alone. `room` is at least 1 because
    // `std::clamp` needs its bounds in order.
    const int left = std::clamp(leftOffset_, x - room + 1, x);
    if (left != leftOffset_) {
        leftOffset_ = left;
        viewport()->update();
    }
}

// Where a move key takes the caret: between rows and pages by the layout, keeping the caret's
// x as near as the row allows; within a row as in a line edit, going on to the next row (or
// back to the one before) at the row's ends.
std::size_t CodeView::moveTarget(const KeyMove& key) const
{
    using textmodel::Move;
    const std::size_t row = rowOf(caret_.cursor);
    const std::size_t start = rowStart(row);
    const std::size_t end = rows_.rowEnd(start);
    const std::size_t last = rowCount() - 1;
    const auto page = static_cast<std::size_t>(visibleRows());
    // The x is taken from the caret at each move and not remembered, so after passing a short row
    // the caret goes on from that row's x.
    const auto inRow = [this](std::size_t target) { return rowStart(target) + columnAt(target, xOf(caret_.cursor)); };
    const bool selected = caret_.hasSelection();
    switch (key.move) {
    case Move::NextLine:
        return row < last ? inRow(row + 1) : end;
    case Move::PreviousLine:
        return row > 0 ? inRow(row - 1) : 0;
    case Move::NextPage:
        return inRow(std::min(last, row + page));
    case Move::PreviousPage:
        // The offsets are unsigned: from row 3 with a page of 30, a plain subtraction would wrap
        // around instead of giving row 0.
        return inRow(row - std::min(row, page));
    case Move::StartOfDocument:
        return 0;
    case Move::EndOfDocument:
        return rowEnd(last);
    case Move::NextChar:
        // Without Shift, a character move only collapses the selection to its edge; word moves
        // skip this and start from the caret.
        if (!key.select && selected)
            return selectionEnd();
        [[fallthrough]];
    case Move::NextWord:
        // Has to be settled before `moveInLine`, which sees this row's bytes alone and cannot
        // cross the line end.
        if (caret_.cursor == end)
            return row < last ? rows_.nextRowStart(start) : caret_.cursor;
        break;
    case Move::PreviousChar:
        if (!key.select && selected)
            return selectionStart();
        [[fallthrough]];
    case Move::PreviousWord:
        if (caret_.cursor == start)
            return row > 0 ? rowEnd(row - 1) : caret_.cursor;
        break;
    default:
        break;
    }
    // Passed without a selection, since the real anchor may lie in another row and have no offset
    // within this one.
    const textmodel::Caret inLine{caret_.cursor - start, caret_.cursor - start};
    return start + textmodel::moveInLine(rows_.rowAt(start), inLine, key.move, key.select);
}

bool CodeView::handleMove(QKeyEvent* event)
{
    const std::optional<KeyMove> key = keyMoveOf(event, true);
    if (!key)
        return false;
    const std::size_t target = moveTarget(*key);
    // A page key turns the page: the caret keeps its place in the view.
    QScrollBar* bar = verticalScrollBar();
    // The view turns before the caret moves, so `ensureCursorVisible` usually finds nothing to
    // correct. With 30 rows visible from row 10 and the caret in row 15, the view goes to 40 and
    // the caret to 45, still five rows down.
    if (key->move == textmodel::Move::NextPage)
        bar->setValue(bar->value() + visibleRows());
    else if (key->move == textmodel::Move::PreviousPage)
        bar->setValue(bar->value() - visibleRows());
    moveCursor(target, key->select);
    if (key->select)
        offerSelection(selectedText());
    return true;
}

void CodeView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        offerSelection(selectedText());
    }
    else if (event->matches(QKeySequence::Copy))
        copy();
    else if (!handleMove(event)) {
        // Returns without accepting, so the base class decides whether the key goes on to the
        // parent.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

// --- mouse ---------------------------------------------------------------------------------

void CodeView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragging_ = true;
    dragPoint_ = event->position().toPoint();
    moveCursor(offsetAt(dragPoint_), event->modifiers().testFlag(Qt::ShiftModifier));
}

void CodeView::mouseMoveEvent(QMouseEvent* event)
{
    // The button state is checked again so that a release that never arrived here cannot leave the
    // selection following the pointer.
    dragging_ = dragging_ && event->buttons().testFlag(Qt::LeftButton);
    if (!dragging_) {
        autoScroll_.stop();
        return;
    }
    // `dragTo` stores the point in `dragPoint_`, which the test below reads.
    dragTo(event->position().toPoint());
    if (!viewport()->rect().contains(dragPoint_))
        autoScroll_.start(autoScrollInterval, this);
    else
        autoScroll_.stop();
}

// Extends the selection to `point`; past the top or the bottom, one row further that way.
void CodeView::dragTo(QPoint point)
{
    // The scroll comes before `offsetAt`, whose answer depends on the first visible row. Past the
    // left or right edge no row is scrolled here; `ensureCursorVisible` shifts the view sideways,
    // and the next tick reaches further.
    dragPoint_ = point;
    QScrollBar* bar = verticalScrollBar();
    if (point.y() < 0)
        bar->setValue(bar->value() - 1);
    else if (point.y() >= viewport()->height())
        bar->setValue(bar->value() + 1);
    moveCursor(offsetAt(point), true);
}

// While the held button stays past an edge, the selection goes on growing that way.
void CodeView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != autoScroll_.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    if (dragging_ && !viewport()->rect().contains(dragPoint_))
        dragTo(dragPoint_);
    else
        autoScroll_.stop();
}

void CodeView::mouseReleaseEvent(QMouseEvent* event)
{
    const bool left = event->button() == Qt::LeftButton;
    if (left) {
        if (dragging_)
            offerSelection(selectedText());
        dragging_ = false;
        autoScroll_.stop();
    }
    event->setAccepted(left);
}

// The word at the click, bounded as in the text box.
void CodeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragging_ = true;  // a drag from here goes on from the word
    dragPoint_ = event->position().toPoint();
    const std::size_t at = offsetAt(dragPoint_);
    const std::size_t rowBegin = rowStart(rowOf(at));
    // `wordAt` works within the row, so its bounds are shifted back: in a row starting at 10, a
    // word at 2 to 6 is selected as 12 to 16.
    const textmodel::Span word = textmodel::wordAt(rows_.rowAt(rowBegin), at - rowBegin);
    select(rowBegin + word.start, rowBegin + word.end);
    offerSelection(selectedText());
}

void CodeView::contextMenuEvent(QContextMenuEvent* event)
{
    contextMenu()->popup(event->globalPos());
}

// --- painting ------------------------------------------------------------------------------

void CodeView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setFont(font());
    const std::size_t first = firstVisibleRow();
    // One row more than fits whole, for the row cut off at the bottom.
    const std::size_t end = std::min(rowCount(), first + static_cast<std::size_t>(visibleRows()) + 1);
    // `rowCount()` matches no row, so without focus no caret is drawn.
    const std::size_t caretRow = hasFocus() ? rowOf(caret_.cursor) : rowCount();
    std::size_t start = rowStart(first);
    for (std::size_t row = first; row < end; ++row) {
        paintRow(painter, row, start, margin + static_cast<int>(row - first) * rowHeight(), row == caretRow);
        start = rows_.nextRowStart(start);
    }
}

// Row `row`, which starts at `start`, with its top at `top`: the text, the selection band over
// it (and over its line end, a blank's width, when the selection runs on to the next row), the caret.
void CodeView::paintRow(QPainter& painter, std::size_t row, std::size_t start, int top, bool caret) const
{
    const QTextLayout& layout = layoutOf(row);
    const std::size_t end = rows_.rowEnd(start);
    const int left = margin - leftOffset_;
    const QTextLine line = layout.lineAt(0);
    // Puts every row on the same baseline, even when a substitute font makes a line taller: with a
    // font ascent of 12 and a line ascent of 15, the text starts 3 pixels above `top`.
    const QPointF origin(left, top + fontMetrics().ascent() - (line.isValid() ? line.ascent() : 0));
    painter.setPen(palette().color(QPalette::Text));
    layout.draw(&painter, origin);

    const std::size_t from = std::max(selectionStart(), start);
    const std::size_t to = std::min(selectionEnd(), end);
    // `from == to` with this set covers an empty row inside a selection, which would otherwise
    // show no band. The last row has no next one to run on to, so it never gets the extra width.
    const bool lineEndSelected = selectionEnd() > end && selectionStart() <= end && row + 1 < rowCount();
    if (from < to || (from == to && lineEndSelected)) {
        const int x1 = left + boundaryX(row, from - start);
        const int x2 = left + boundaryX(row, to - start) + (lineEndSelected ? fontMetrics().horizontalAdvance(u' ') : 0);
        const QRect band(x1, top, x2 - x1, rowHeight());
        painter.fillRect(band, palette().color(QPalette::Highlight));
        // The same layout is drawn again at the same origin, clipped to the band, so selected
        // letters change colour without shifting. Restoring the painter keeps the clip away from
        // the caret and later rows.
        painter.save();
        painter.setClipRect(band);
        painter.setPen(palette().color(QPalette::HighlightedText));
        layout.draw(&painter, origin);
        painter.restore();
    }
    if (caret)
        painter.fillRect(QRect(left + boundaryX(row, caret_.cursor - start), top, 1, rowHeight()), palette().color(QPalette::Text));
}

void CodeView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        layouts_.clear();
    // Needed for a change of height too, as the number of visible rows sets the range and the page
    // step.
    updateScrollBar();
}

void CodeView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The caret is painted only with focus, so gaining or losing it needs a repaint.
    viewport()->update();
}

void CodeView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void CodeView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        if (event->type() == QEvent::FontChange)
            layouts_.clear();
        updateScrollBar();
        viewport()->update();
    }
}

// Replaces the shifting of pixels by a full repaint. Setting the scroll bar's value is thus enough
// to scroll the view.
void CodeView::scrollContentsBy(int, int) { viewport()->update(); }

} // namespace ombrix::widgets
