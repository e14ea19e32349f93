// SPDX-License-Identifier: MIT
// What the text box shows: the frame, the letters in view, the selection, the caret and its
// blinking, and the scroll that keeps the caret in view. Only the letters in view are laid out.
#include "widgets/text_box.h"

#include "platform/codepage.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>

namespace ombrix::widgets {
namespace {

constexpr int horizontalMargin = 2;  // between the contents' edge and the text, as in Qt's edit
constexpr int verticalMargin = 1;
constexpr std::size_t maxLaidOut = 4096;  // letters in one layout, however narrow they are

} // namespace

void TextBox::initStyleOption(QStyleOptionFrame* option) const
{
    option->initFrom(this);
    option->rect = contentsRect();
    option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
    option->midLineWidth = 0;
    option->state |= QStyle::State_Sunken;
    option->features = QStyleOptionFrame::None;
}

QRect TextBox::textArea() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    return contents.adjusted(horizontalMargin, 0, -horizontalMargin, 0);
}

int TextBox::lineTop() const
{
    const QRect contents = textArea();
    return contents.y() + (contents.height() - fontMetrics().height() + 1) / 2;
}

// --- measures ----------------------------------------------------------------------------------

// Each byte's advance in the font, measured when first needed, in one layout of all the
// code page's characters (control characters as blanks; they never stand in the text).
const TextBox::Advances& TextBox::advances() const
{
    if (advances_.known)
        return advances_;
    std::array<char, 256> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i);
    QString all = platform::fromCp1251(std::string_view(bytes.data(), bytes.size()));
    for (QChar& c : all) {
        if (!platform::isTextCharacter(c))
            c = u' ';
    }
    QFont unkerned = font();
    unkerned.setKerning(false);
    QTextLayout layout(all, unkerned);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    advances_.widest = 1;
    for (std::size_t i = 0; i < advances_.of.size(); ++i) {
        const auto at = static_cast<int>(i);
        advances_.of[i] = std::max<qreal>(0, line.cursorToX(at + 1) - line.cursorToX(at));
        advances_.widest = std::max(advances_.widest, advances_.of[i]);
    }
    advances_.known = true;
    return advances_;
}

// Room beyond the text area that a view lays out, for letters cut by its edges.
qreal TextBox::slack() const
{
    if (line_.text().empty())
        return 0;  // nothing to reach: the advances need no measuring yet
    advances();
    return 2 * advances_.widest;
}

// The letter after the last one that the letters from `from` on need to fill `width`, by
// their advances; no further than the most letters that one layout takes.
std::size_t TextBox::reachForward(std::size_t from, qreal width) const
{
    const std::size_t limit = std::min(line_.text().size(), from + maxLaidOut);
    std::size_t at = from;
    if (at >= limit)
        return at;
    const std::array<qreal, 256>& advance = advances().of;
    for (qreal sum = 0; at < limit && sum < width; ++at)
        sum += advance[static_cast<unsigned char>(line_.text()[at])];
    return at;
}

// The first letter of those before `end` that fill `width`, by their advances.
std::size_t TextBox::reachBackward(std::size_t end, qreal width) const
{
    const std::size_t limit = end - std::min(end, maxLaidOut);
    std::size_t at = end;
    if (at <= limit)
        return at;
    const std::array<qreal, 256>& advance = advances().of;
    for (qreal sum = 0; at > limit && sum < width; --at)
        sum += advance[static_cast<unsigned char>(line_.text()[at - 1])];
    return at;
}

qreal TextBox::measure(std::size_t from, std::size_t to) const
{
    return QFontMetricsF(font()).horizontalAdvance(platform::fromCp1251(std::string_view(line_.text()).substr(from, to - from)));
}

const TextBox::View& TextBox::view() const
{
    if (view_)
        return *view_;
    view_ = std::make_unique<View>();
    View& shown = *view_;
    const std::size_t end = std::min(line_.text().size(), reachForward(first_, shift_ + textArea().width() + slack()) + 2);
    shown.first = first_;
    shown.length = end - first_;
    shown.layout.setText(platform::fromCp1251(std::string_view(line_.text()).substr(shown.first, shown.length)));
    shown.layout.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    shown.layout.setTextOption(option);
    if (!preedit_.text.isEmpty() && cursorPosition() >= shown.first && cursorPosition() <= end) {
        const auto at = static_cast<int>(cursorPosition() - shown.first);
        shown.layout.setPreeditArea(at, preedit_.text);
        QList<QTextLayout::FormatRange> formats = preedit_.formats;
        for (QTextLayout::FormatRange& range : formats)
            range.start += at;
        shown.layout.setFormats(formats);
    }
    shown.layout.setCacheEnabled(true);
    shown.layout.beginLayout();
    shown.layout.createLine();
    shown.layout.endLayout();
    return shown;
}

// Where `offset` (clamped into the view) stands in the view's layout, after the pre-edit text
// when it lies after the caret.
int TextBox::toLayout(std::size_t offset) const
{
    const View& shown = view();
    const std::size_t clamped = std::clamp(offset, shown.first, shown.first + shown.length);
    const bool afterPreedit = !preedit_.text.isEmpty() && clamped > cursorPosition();
    return static_cast<int>(clamped - shown.first) + (afterPreedit ? static_cast<int>(preedit_.text.size()) : 0);
}

// The text's offset of a place in the view's layout; a place in the pre-edit text is the caret.
std::size_t TextBox::fromLayout(int at) const
{
    const View& shown = view();
    std::size_t offset = shown.first + static_cast<std::size_t>(std::max(0, at));
    if (!preedit_.text.isEmpty() && offset > cursorPosition())
        offset = std::max(cursorPosition(), offset - std::min(offset, static_cast<std::size_t>(preedit_.text.size())));
    return std::min(offset, line_.text().size());
}

// The offset of the text area's left edge to `offset`; far out when it lies out of view.
qreal TextBox::xInView(std::size_t offset) const
{
    const View& shown = view();
    if (offset < shown.first)
        return -1e9;
    if (offset > shown.first + shown.length)
        return 1e9;
    return shown.layout.lineAt(0).cursorToX(toLayout(offset)) - shift_;
}

// --- scrolling ---------------------------------------------------------------------------------

void TextBox::ensureCursorVisible()
{
    const std::size_t oldFirst = first_;
    const qreal oldShift = shift_;
    const qreal room = std::max<qreal>(1, textArea().width() - style()->pixelMetric(QStyle::PM_TextCursorWidth));
    const qreal preeditWidth = preedit_.text.isEmpty() ? 0 : QFontMetricsF(font()).horizontalAdvance(preedit_.text.left(preedit_.cursor));
    if (cursorPosition() < first_) {
        first_ = cursorPosition();
        shift_ = 0;
    } else if (cursorPosition() > reachForward(first_, shift_ + room + slack())) {
        scrollToRightEdge(cursorPosition());
    } else {
        const qreal x = measure(first_, cursorPosition()) + preeditWidth - shift_;
        if (x < 0) {
            first_ = cursorPosition();
            shift_ = 0;
        } else if (x > room) {
            scrollToRightEdge(cursorPosition());
        }
    }
    // No blank at the right while letters are hidden at the left.
    if ((first_ > 0 || shift_ > 0) && preedit_.text.isEmpty()
        && reachForward(first_, shift_ + room + slack()) == line_.text().size()
        && measure(first_, line_.text().size()) - shift_ < room)
        scrollToRightEdge(line_.text().size());
    if (first_ != oldFirst || shift_ != oldShift)
        invalidateView();
}

// Scrolls so that the caret at `end` stands at the right edge of the text area.
void TextBox::scrollToRightEdge(std::size_t end)
{
    const qreal room = std::max<qreal>(1, textArea().width() - style()->pixelMetric(QStyle::PM_TextCursorWidth));
    std::size_t from = reachBackward(end, room + slack());
    qreal width = measure(from, end);
    while (width < room && from > 0 && end - from < maxLaidOut) {
        from -= std::min<std::size_t>(from, 8);
        width = measure(from, end);
    }
    first_ = from;
    shift_ = std::max<qreal>(0, width - room);
}

// --- painting ----------------------------------------------------------------------------------

void TextBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    painter.setClipRect(contents);

    const View& shown = view();
    const QTextLine line = shown.layout.lineAt(0);
    const QPointF origin(textArea().x() - shift_, lineTop() + fontMetrics().ascent() - line.ascent());
    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        QTextLayout::FormatRange range;
        range.start = toLayout(selectionStart());
        range.length = toLayout(selectionEnd()) - range.start;
        range.format.setBackground(palette().brush(QPalette::Highlight));
        range.format.setForeground(palette().brush(QPalette::HighlightedText));
        if (range.length > 0)
            selections.append(range);
    }
    painter.setPen(palette().color(QPalette::Text));
    shown.layout.draw(&painter, origin, selections, contents);

    const int caretWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this);
    const bool cursorInView = cursorPosition() >= shown.first && cursorPosition() <= shown.first + shown.length;
    if (hasFocus() && caretOn_ && cursorInView && (preedit_.text.isEmpty() || preedit_.cursorVisible))
        shown.layout.drawCursor(&painter, origin, toLayout(cursorPosition()) + (preedit_.text.isEmpty() ? 0 : preedit_.cursor), caretWidth);
    if (dropCaret_ != SIZE_MAX)
        shown.layout.drawCursor(&painter, origin, toLayout(dropCaret_), caretWidth);
}

QRect TextBox::cursorRect() const
{
    qreal x = xInView(cursorPosition());
    if (!preedit_.text.isEmpty())
        x += QFontMetricsF(font()).horizontalAdvance(preedit_.text.left(preedit_.cursor));
    const int left = textArea().x() + static_cast<int>(std::floor(std::clamp<qreal>(x, -1, width())));
    return {left, lineTop(), std::max(1, style()->pixelMetric(QStyle::PM_TextCursorWidth)), fontMetrics().height()};
}

QRect TextBox::characterRect(std::size_t offset) const
{
    const View& shown = view();
    if (offset < shown.first || offset >= shown.first + shown.length)
        return {};
    const qreal left = xInView(offset);
    const qreal right = xInView(offset + 1);
    const int x = textArea().x() + static_cast<int>(std::floor(left));
    return {x, lineTop(), std::max(1, static_cast<int>(std::ceil(right - left))), fontMetrics().height()};
}

std::size_t TextBox::offsetAt(QPoint point) const
{
    const View& shown = view();
    const qreal x = point.x() - textArea().x() + shift_;
    const QTextLine line = shown.layout.lineAt(0);
    if (x < 0 || (x > line.naturalTextWidth() && shown.first + shown.length < line_.size()))
        return offsetBeyondView(x);
    return fromLayout(line.xToCursor(x, QTextLine::CursorBetweenCharacters));
}

// The boundary at `x` (from the first letter in view) out of view, as a drag past the box's
// edge reaches it: the letters between are laid out for this once.
std::size_t TextBox::offsetBeyondView(qreal x) const
{
    const std::size_t from = x < 0 ? reachBackward(first_, slack() - x) : first_;
    const std::size_t to = x < 0 ? first_ : std::min(line_.size(), reachForward(first_, x + slack()) + 2);
    QTextLayout layout(platform::fromCp1251(std::string_view(line_.text()).substr(from, to - from)), font());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const qreal at = x < 0 ? line.naturalTextWidth() + x : x;
    return from + static_cast<std::size_t>(std::max(0, line.xToCursor(std::max<qreal>(0, at), QTextLine::CursorBetweenCharacters)));
}

QSize TextBox::sizeHint() const
{
    ensurePolished();
    const QFontMetrics metrics = fontMetrics();
    const int height = std::max(metrics.height(), 14) + 2 * verticalMargin;
    const int width = metrics.horizontalAdvance(u'x') * 17 + 2 * horizontalMargin;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

QSize TextBox::minimumSizeHint() const
{
    ensurePolished();
    const QFontMetrics metrics = fontMetrics();
    const int height = metrics.height() + std::max(2 * verticalMargin, metrics.leading());
    const int width = metrics.maxWidth() + 2 * horizontalMargin;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

// --- the caret's blinking ------------------------------------------------------------------------

// Shows the caret at once and blinks it from now on; a blink repaints only the caret.
void TextBox::restartBlink()
{
    caretOn_ = true;
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && flashTime >= 2)
        blink_.start(flashTime / 2, this);
    else
        blink_.stop();
    updateCursor();
}

void TextBox::updateCursor() { update(cursorRect().adjusted(-2, 0, 2, 0)); }

void TextBox::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == blink_.timerId()) {
        caretOn_ = !caretOn_;
        updateCursor();
    } else if (event->timerId() == tripleClick_.timerId()) {
        tripleClick_.stop();
    } else {
        QWidget::timerEvent(event);
    }
}

void TextBox::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        && !hasSelectedText())
        selectAll();
    restartBlink();
    update();
}

void TextBox::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason && hasSelectedText())
        deselect();
    blink_.stop();
    caretOn_ = false;
    update();
}

void TextBox::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        advances_.known = false;
        invalidateView();
        ensureCursorVisible();
        updateGeometry();
    }
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange
        || event->type() == QEvent::PaletteChange || event->type() == QEvent::EnabledChange)
        update();
}

void TextBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    invalidateView();
    ensureCursorVisible();
}

} // namespace ombrix::widgets
