// SPDX-License-Identifier: MIT
#include "widgets/code_view.h"

#include "core/byte_scan.h"
#include "platform/codepage.h"
#include "widgets/code_view_accessible.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace ombrix::widgets {
namespace {

constexpr int margin = 2;  // between the frame and the text

} // namespace

CodeView::CodeView(QWidget* parent) : QAbstractScrollArea(parent)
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

void CodeView::setCode(std::string cp1251)
{
    const bool wasEmpty = code_.empty();
    const QString removed = QAccessible::isActive() && !wasEmpty ? text() : QString();
    code_ = std::move(cp1251);
    indexRows();
    anchor_ = cursor_ = 0;
    leftOffset_ = 0;
    updateScrollBar();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, 0, removed, text());
        QAccessible::updateAccessibility(&event);
    }
    emit textChanged();
}

void CodeView::clear()
{
    if (code_.empty())
        return;
    if (QAccessible::isActive()) {
        QAccessibleTextRemoveEvent event(this, 0, text());
        QAccessible::updateAccessibility(&event);
    }
    code_.clear();
    code_.shrink_to_fit();
    indexRows();
    anchor_ = cursor_ = 0;
    leftOffset_ = 0;
    updateScrollBar();
    viewport()->update();
    emit textChanged();
}

QString CodeView::text() const { return platform::fromCp1251(code_); }

std::size_t CodeView::lineCount() const
{
    const std::size_t rows = rowCount();
    const bool emptyRemainder = rows_[rows - 1] == code_.size();
    return emptyRemainder ? rows - 1 : rows;
}

std::string_view CodeView::line(std::size_t index) const
{
    return std::string_view(code_).substr(rows_[index], rowEnd(index) - rows_[index]);
}

std::size_t CodeView::selectionStart() const { return std::min(anchor_, cursor_); }
std::size_t CodeView::selectionEnd() const { return std::max(anchor_, cursor_); }

void CodeView::select(std::size_t anchor, std::size_t position)
{
    const auto valid = [this](std::size_t offset) {
        offset = std::min(offset, code_.size());
        return std::min(offset, rowEnd(rowOf(offset)));
    };
    anchor_ = valid(anchor);
    moveCursor(valid(position), true);
}

void CodeView::selectAll() { select(0, code_.size()); }

QString CodeView::selectedText() const
{
    QString selected = platform::fromCp1251(std::string_view(code_).substr(selectionStart(), selectionEnd() - selectionStart()));
    selected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return selected;
}

void CodeView::copy() const
{
    if (selectionStart() != selectionEnd())
        QGuiApplication::clipboard()->setText(selectedText());
}

std::size_t CodeView::firstVisibleRow() const { return static_cast<std::size_t>(verticalScrollBar()->value()); }

QMenu* CodeView::createContextMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    QAction* copyItem = menu->addAction(QStringLiteral("Копировать"), this, &CodeView::copy);
    copyItem->setObjectName(QStringLiteral("copy"));
    copyItem->setEnabled(selectionStart() != selectionEnd());
    QAction* allItem = menu->addAction(QStringLiteral("Выделить всё"), this, &CodeView::selectAll);
    allItem->setObjectName(QStringLiteral("selectAll"));
    allItem->setEnabled(!code_.empty());
    for (QAction* action : extraActions_)
        menu->addAction(action);
    return menu;
}

QRect CodeView::characterRect(std::size_t offset) const
{
    const std::size_t row = rowOf(offset);
    const auto rowsDown = static_cast<long long>(row) - static_cast<long long>(firstVisibleRow());
    const int top = margin + static_cast<int>(std::clamp<long long>(rowsDown * rowHeight(), -(1LL << 30), 1LL << 30));
    const int left = margin - leftOffset_ + xOf(offset);
    const int width = offset < rowEnd(row) ? fontMetrics().horizontalAdvance(rowText(row).at(static_cast<qsizetype>(offset - rows_[row])))
                                           : 1;
    return {left, top, width, rowHeight()};
}

std::size_t CodeView::offsetAt(QPoint point) const
{
    const int rowInView = (point.y() - margin) / rowHeight() - (point.y() < margin ? 1 : 0);
    const auto row = static_cast<std::size_t>(
        std::clamp<long long>(static_cast<long long>(firstVisibleRow()) + rowInView, 0, static_cast<long long>(rowCount() - 1)));
    const QString text = rowText(row);
    const QFontMetrics metrics = fontMetrics();
    const int x = point.x() - margin + leftOffset_;
    int left = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int advance = metrics.horizontalAdvance(text.at(i));
        if (x < left + advance / 2)
            return rows_[row] + static_cast<std::size_t>(i);
        left += advance;
    }
    return rows_[row] + static_cast<std::size_t>(text.size());
}

// --- rows -------------------------------------------------------------------------------

void CodeView::indexRows()
{
    rows_.clear();
    rows_.push_back(0);
    const char* begin = code_.data();
    const char* end = begin + code_.size();
    for (const char* at = findByte(begin, end, '\n'); at != end; at = findByte(at, end, '\n'))
        rows_.push_back(static_cast<std::size_t>(++at - begin));
    rows_.push_back(code_.size());
    upperBytes_ = countUpperBytes(code_);
}

std::size_t CodeView::rowOf(std::size_t offset) const
{
    const auto after = std::upper_bound(rows_.begin(), rows_.end() - 1, offset);
    return static_cast<std::size_t>(after - rows_.begin()) - 1;
}

std::size_t CodeView::rowEnd(std::size_t row) const
{
    std::size_t end = rows_[row + 1];
    if (end > rows_[row] && code_[end - 1] == '\n') {
        --end;
        if (end > rows_[row] && code_[end - 1] == '\r')
            --end;
    }
    return end;
}

QString CodeView::rowText(std::size_t row) const { return platform::fromCp1251(line(row)); }

int CodeView::rowHeight() const { return std::max(1, fontMetrics().lineSpacing()); }

int CodeView::visibleRows() const { return std::max(1, (viewport()->height() - margin) / rowHeight()); }

int CodeView::xOf(std::size_t offset) const
{
    const std::size_t row = rowOf(offset);
    return fontMetrics().horizontalAdvance(rowText(row).left(static_cast<qsizetype>(offset - rows_[row])));
}

void CodeView::updateScrollBar()
{
    const int visible = visibleRows();
    const auto rows = static_cast<long long>(rowCount());
    verticalScrollBar()->setRange(0, static_cast<int>(std::clamp<long long>(rows - visible, 0, INT_MAX)));
    verticalScrollBar()->setPageStep(visible);
    verticalScrollBar()->setSingleStep(1);
}

// --- caret and keys -----------------------------------------------------------------------

void CodeView::moveCursor(std::size_t position, bool keepAnchor)
{
    cursor_ = position;
    if (!keepAnchor)
        anchor_ = position;
    ensureCursorVisible();
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleTextCursorEvent event(this, static_cast<int>(cursor_));
        QAccessible::updateAccessibility(&event);
    }
}

void CodeView::ensureCursorVisible()
{
    const auto row = static_cast<int>(rowOf(cursor_));
    QScrollBar* bar = verticalScrollBar();
    if (row < bar->value())
        bar->setValue(row);
    else if (row >= bar->value() + visibleRows())
        bar->setValue(row - visibleRows() + 1);
    const int x = xOf(cursor_);
    const int room = std::max(1, viewport()->width() - 2 * margin);
    const int left = std::clamp(leftOffset_, x - room + 1, x);
    if (left != leftOffset_) {
        leftOffset_ = left;
        viewport()->update();
    }
}

bool CodeView::handleMove(QKeyEvent* event)
{
    const std::size_t row = rowOf(cursor_);
    const std::size_t last = rowCount() - 1;
    const auto inRow = [this](std::size_t target, int x) {
        const QString text = rowText(target);
        const QFontMetrics metrics = fontMetrics();
        int left = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const int advance = metrics.horizontalAdvance(text.at(i));
            if (x < left + advance / 2)
                return rows_[target] + static_cast<std::size_t>(i);
            left += advance;
        }
        return rowEnd(target);
    };
    const auto page = static_cast<std::size_t>(visibleRows());
    const struct {
        QKeySequence::StandardKey move, select;
        std::size_t target;
    } moves[] = {
        {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar,
         cursor_ < rowEnd(row) ? cursor_ + 1 : (row < last ? rows_[row + 1] : cursor_)},
        {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar,
         cursor_ > rows_[row] ? cursor_ - 1 : (row > 0 ? rowEnd(row - 1) : cursor_)},
        {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, row < last ? inRow(row + 1, xOf(cursor_)) : rowEnd(row)},
        {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, row > 0 ? inRow(row - 1, xOf(cursor_)) : rows_[0]},
        {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, inRow(std::min(last, row + page), xOf(cursor_))},
        {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, inRow(row - std::min(row, page), xOf(cursor_))},
        {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, rows_[row]},
        {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, rowEnd(row)},
        {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, 0},
        {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, code_.size()},
    };
    for (const auto& [move, select, target] : moves) {
        if (event->matches(move) || event->matches(select)) {
            // A page key turns the page: the caret keeps its place in the view.
            QScrollBar* bar = verticalScrollBar();
            if (move == QKeySequence::MoveToNextPage)
                bar->setValue(bar->value() + static_cast<int>(page));
            else if (move == QKeySequence::MoveToPreviousPage)
                bar->setValue(bar->value() - static_cast<int>(page));
            moveCursor(target, event->matches(select));
            return true;
        }
    }
    return false;
}

void CodeView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::SelectAll))
        selectAll();
    else if (event->matches(QKeySequence::Copy))
        copy();
    else if (!handleMove(event)) {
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
    moveCursor(offsetAt(event->position().toPoint()), event->modifiers().testFlag(Qt::ShiftModifier));
}

void CodeView::mouseMoveEvent(QMouseEvent* event)
{
    if (!event->buttons().testFlag(Qt::LeftButton))
        return;
    const QPoint point = event->position().toPoint();
    QScrollBar* bar = verticalScrollBar();
    if (point.y() < 0)
        bar->setValue(bar->value() - 1);
    else if (point.y() >= viewport()->height())
        bar->setValue(bar->value() + 1);
    moveCursor(offsetAt(point), true);
}

void CodeView::mouseReleaseEvent(QMouseEvent* event) { event->setAccepted(event->button() == Qt::LeftButton); }

void CodeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const std::size_t at = offsetAt(event->position().toPoint());
    const std::size_t row = rowOf(at);
    const auto isWord = [this](std::size_t offset) {
        return platform::fromCp1251(std::string_view(code_).substr(offset, 1)).at(0).isLetterOrNumber();
    };
    std::size_t start = at;
    std::size_t end = at;
    while (start > rows_[row] && isWord(start - 1))
        --start;
    while (end < rowEnd(row) && isWord(end))
        ++end;
    select(start, end);
}

void CodeView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createContextMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// --- painting ------------------------------------------------------------------------------

void CodeView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setFont(font());
    const std::size_t first = firstVisibleRow();
    const std::size_t end = std::min(rowCount(), first + static_cast<std::size_t>(visibleRows()) + 1);
    for (std::size_t row = first; row < end; ++row)
        paintRow(painter, row, margin + static_cast<int>(row - first) * rowHeight());
}

void CodeView::paintRow(QPainter& painter, std::size_t row, int top) const
{
    const QString text = rowText(row);
    const QFontMetrics metrics = fontMetrics();
    const int left = margin - leftOffset_;
    const int baseline = top + metrics.ascent();
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(left, baseline, text);

    const std::size_t from = std::max(selectionStart(), rows_[row]);
    const std::size_t to = std::min(selectionEnd(), rowEnd(row));
    const bool lineEndSelected = selectionEnd() > rowEnd(row) && selectionStart() <= rowEnd(row) && row + 1 < rowCount();
    if (from < to || (from == to && lineEndSelected)) {
        const int x1 = left + metrics.horizontalAdvance(text.left(static_cast<qsizetype>(from - rows_[row])));
        const int x2 = left + metrics.horizontalAdvance(text.left(static_cast<qsizetype>(to - rows_[row])))
                       + (lineEndSelected ? metrics.horizontalAdvance(u' ') : 0);
        const QRect band(x1, top, x2 - x1, rowHeight());
        painter.fillRect(band, palette().color(QPalette::Highlight));
        painter.save();
        painter.setClipRect(band);
        painter.setPen(palette().color(QPalette::HighlightedText));
        painter.drawText(left, baseline, text);
        painter.restore();
    }
    if (hasFocus() && rowOf(cursor_) == row) {
        const int x = left + metrics.horizontalAdvance(text.left(static_cast<qsizetype>(cursor_ - rows_[row])));
        painter.fillRect(QRect(x, top, 1, rowHeight()), palette().color(QPalette::Text));
    }
}

void CodeView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBar();
}

void CodeView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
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
        updateScrollBar();
        viewport()->update();
    }
}

void CodeView::scrollContentsBy(int, int) { viewport()->update(); }

} // namespace ombrix::widgets
