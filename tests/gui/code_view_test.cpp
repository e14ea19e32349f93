// SPDX-License-Identifier: MIT
// The read-only code view: its lines, change notice, keyboard and mouse selection, a click on
// the boundary where the caret is then drawn, a drag past the edges, copy, context menu,
// scrolling, painting in the palette's colours, and what accessibility tools read.

#include "widgets/code_view.h"
#include "widgets/form.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <climits>
#include <cstdlib>
#include <memory>

using ombrix::widgets::CodeView;

namespace {

// "<a>", "Жук" (Windows-1251) and "z", each ended by CR LF.
const std::string threeLines = "<a>\r\n\xC6\xF3\xEA\r\nz\r\n";

std::string numberedLines(int count)
{
    std::string code;
    for (int i = 0; i < count; ++i)
        code += "line " + std::to_string(i) + "\r\n";
    return code;
}

// The columns of `row` (a band of `height` pixels from `top`) in which two pictures differ.
QList<int> differingColumns(const QImage& a, const QImage& b, int top, int height)
{
    QList<int> columns;
    for (int x = 0; x < a.width(); ++x) {
        for (int y = top; y < top + height; ++y) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                columns.append(x);
                // One differing pixel settles a column, so each column is listed once, from left
                // to right. A caret several pixels high therefore counts as a single column.
                break;
            }
        }
    }
    return columns;
}

// Sends a move with the left button held to `point` of the viewport.
void dragTo(QWidget* area, QPoint point)
{
    // In a move event no button causes the event, hence NoButton first; the held button goes into
    // the second argument. sendEvent() delivers at once, so the view has handled the move when
    // this function returns.
    QMouseEvent drag(QEvent::MouseMove, point, area->mapToGlobal(point), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &drag);
}

// The mask drops the alpha byte from both sides, so a colour written as 0xF0F0F0 matches an opaque
// pixel, which reads 0xFFF0F0F0. Blended pixels at the edge of a smoothed glyph do not count.
int countPixels(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFFu) == (colour & 0xFFFFFFu) ? 1 : 0;
    return count;
}

} // namespace

class CodeViewTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test and every data row, so each begins with a new, empty view. If the
    // window is not exposed in time, QVERIFY fails here and Qt Test does not run the test itself.
    void init()
    {
        view = std::make_unique<CodeView>(nullptr);
        view->setGeometry(100, 100, 217, 160);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        view->setFocus();
    }
    // Qt Test calls this after a failed test too, so no view outlives its test.
    void cleanup() { view.reset(); }

    void shouldListTheLinesWithoutTheEmptyRemainder();
    void shouldReportEveryChangeMadeFromCode();
    // Qt Test pairs this with the slot of the same name without "_data" and runs that slot once
    // for each row. Renaming one without the other breaks the pair.
    void shouldSelectWithTheKeyboard_data();
    void shouldSelectWithTheKeyboard();
    void shouldSelectByDraggingAndExtendWithShift();
    void shouldPutAClickOnTheBoundaryWhereTheCaretIsDrawn();
    void shouldSelectWordsByDoubleClickAsTheTextBox();
    void shouldOfferEverySelectionAsTheSelectionClipboard();
    void shouldKeepScrollingWhileTheButtonIsHeldPastAnEdge();
    void shouldCopyTheSelectionByCtrlCAndTheContextMenu();
    void shouldScrollByWheelAndFollowTheCaret();
    void shouldPaintTheTextInThePaletteColours();
    void shouldLayTheRowsOutAgainInANewFont();
    void shouldGiveAccessibilityToolsTheTextAndSelection();

private:
    std::unique_ptr<CodeView> view;
};

void CodeViewTest::shouldListTheLinesWithoutTheEmptyRemainder()
{
    // Line ends separate lines but do not belong to them: line(1) is the three bytes between two
    // CR LF pairs. text() and code() keep the pairs, the first decoded to Unicode, the second as
    // the bytes given.
    view->setCode(threeLines);
    QCOMPARE(view->lineCount(), std::size_t{3});
    QCOMPARE(view->line(1), std::string_view("\xC6\xF3\xEA"));
    QCOMPARE(view->line(2), std::string_view("z"));
    QCOMPARE(view->text(), QStringLiteral("<a>\r\nЖук\r\nz\r\n"));
    QCOMPARE(view->code(), threeLines);

    // Text after the last CR LF is a line of its own, so "two" counts although nothing ends it.
    view->setCode("one\r\ntwo");
    QCOMPARE(view->lineCount(), std::size_t{2});
    QCOMPARE(view->line(1), std::string_view("two"));

    view->clear();
    // An empty view has no lines at all, rather than one empty line.
    QCOMPARE(view->lineCount(), std::size_t{0});
    QVERIFY(view->isEmpty());
}

void CodeViewTest::shouldReportEveryChangeMadeFromCode()
{
    QSignalSpy changed(view.get(), &CodeView::textChanged);
    view->clear();  // already empty: no change
    QCOMPARE(changed.count(), 0);
    view->setCode(threeLines);
    QCOMPARE(changed.count(), 1);
    // Setting the same code again still sends the signal: setCode() reports each call here, while
    // clear() on an empty view stays silent.
    view->setCode(threeLines);
    QCOMPARE(changed.count(), 2);
    view->clear();
    QCOMPARE(changed.count(), 3);
}

void CodeViewTest::shouldSelectWithTheKeyboard_data()
{
    QTest::addColumn<QList<QKeyCombination>>("keys");
    QTest::addColumn<QString>("selected");
    // The rows start with the caret at offset 0. In the bytes, "<a>" is 0 to 2, "Жук" 5 to 7 and
    // "z" 10, with CR LF at 3, 8 and 11. Selected text shows each CR LF as a single "\n".
    const auto shift = [](Qt::Key key) { return QKeyCombination(Qt::ShiftModifier, key); };
    QTest::newRow("Shift+Right twice") << QList{shift(Qt::Key_Right), shift(Qt::Key_Right)} << QStringLiteral("<a");
    QTest::newRow("Shift+End") << QList{shift(Qt::Key_End)} << QStringLiteral("<a>");
    QTest::newRow("Shift+Down over a line end") << QList{shift(Qt::Key_Down)} << QStringLiteral("<a>\n");
    // A CR LF is crossed in one step: End goes to 3, the first Shift+Right to 5 and the second to
    // 6. The caret never stops between CR and LF.
    QTest::newRow("Shift+Right over a line end")
        << QList{QKeyCombination(Qt::Key_End), shift(Qt::Key_Right), shift(Qt::Key_Right)} << QStringLiteral("\nЖ");
    // The final line end is selected too, so the caret goes to 13, on the empty row after "z", and
    // not just to the end of the last line.
    QTest::newRow("Shift+PgDn to the end") << QList{shift(Qt::Key_PageDown)} << QStringLiteral("<a>\nЖук\nz\n");
    QTest::newRow("Shift+Home back") << QList{QKeyCombination(Qt::Key_Down), QKeyCombination(Qt::Key_End),
                                              shift(Qt::Key_Home)}
                                     << QStringLiteral("Жук");
    // The two plain moves take the caret to 10 and the anchor with it; Shift+Up then goes to 5,
    // which leaves "Жук" and its line end selected.
    QTest::newRow("Shift+Up after a move")
        << QList{QKeyCombination(Qt::Key_Down), QKeyCombination(Qt::Key_Down), shift(Qt::Key_Up)}
        << QStringLiteral("Жук\n");
    QTest::newRow("Shift+PgUp from the end")
        << QList{QKeyCombination(Qt::ControlModifier, Qt::Key_End), shift(Qt::Key_PageUp)}
        << QStringLiteral("<a>\nЖук\nz\n");
    QTest::newRow("Ctrl+A") << QList{QKeyCombination(Qt::ControlModifier, Qt::Key_A)} << QStringLiteral("<a>\nЖук\nz\n");
    QTest::newRow("a move ends the selection") << QList{shift(Qt::Key_End), QKeyCombination(Qt::Key_Left)} << QString();
    const auto ctrlShift = [](Qt::Key key) { return QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, key); };
    // "<" is a word of its own, so the first step stops at 1 and the second, after "a", at 2.
    QTest::newRow("Ctrl+Shift+Right by words") << QList{ctrlShift(Qt::Key_Right), ctrlShift(Qt::Key_Right)} << QStringLiteral("<a");
    // The line end is a stop by itself: from 3 the first step goes to 5 and the second over "Жук"
    // to 8.
    QTest::newRow("Ctrl+Shift+Right over a line end")
        << QList{QKeyCombination(Qt::Key_End), ctrlShift(Qt::Key_Right), ctrlShift(Qt::Key_Right)} << QStringLiteral("\nЖук");
    // Backwards the line end is a stop as well: from 5 the caret goes to 3, before the CR, and not
    // on into "<a>".
    QTest::newRow("Ctrl+Shift+Left back over a line end")
        << QList{QKeyCombination(Qt::Key_Down), ctrlShift(Qt::Key_Left)} << QStringLiteral("\n");
    QTest::newRow("Ctrl+Right, then Shift+End")
        << QList{QKeyCombination(Qt::ControlModifier, Qt::Key_Right), shift(Qt::Key_End)} << QStringLiteral("a>");
}

void CodeViewTest::shouldSelectWithTheKeyboard()
{
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(QString, selected);
    view->setCode(threeLines);

    // The presses go one by one to the same view, so each starts from the caret and anchor left by
    // the one before.
    for (QKeyCombination key : keys)
        QTest::keyClick(view.get(), key.key(), key.keyboardModifiers());

    QCOMPARE(view->selectedText(), selected);
}

void CodeViewTest::shouldSelectByDraggingAndExtendWithShift()
{
    view->setCode(threeLines);
    QWidget* area = view->viewport();
    const QPoint start = view->characterRect(1).center();     // on "a"
    // 5 is the offset of "Ж", the start of the second line, and 2 more letters lead to "к".
    const QPoint end = view->characterRect(5 + 2).topLeft();  // before "к"
    const QPoint last = view->characterRect(10).topLeft() + QPoint(0, 2);  // before "z"

    // Half a width left of the centre is the left edge of "a", give or take a pixel, so the press
    // anchors at 1 and not at 2.
    QTest::mousePress(area, Qt::LeftButton, {}, start - QPoint(view->characterRect(1).width() / 2, 0));
    QMouseEvent drag(QEvent::MouseMove, end + QPoint(0, 2), area->mapToGlobal(end + QPoint(0, 2)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &drag);
    QTest::mouseRelease(area, Qt::LeftButton, {}, end + QPoint(0, 2));
    // The drag runs from 1 to 7, over "a>", the line end and "Жу". The "к" at 7 stays out, as the
    // selection ends before it.
    QCOMPARE(view->selectedText(), QStringLiteral("a>\nЖу"));

    // Shift keeps the anchor at 1 and moves only the other end, from 7 to 10, which adds "к" and
    // the second line end.
    QTest::mouseClick(area, Qt::LeftButton, Qt::ShiftModifier, last);
    QCOMPARE(view->selectedText(), QStringLiteral("a>\nЖук\n"));
}

// A double-click selects the word as the text box does: typographic signs belong to it, ASCII
// marks are words of their own.
void CodeViewTest::shouldSelectWordsByDoubleClickAsTheTextBox()
{
    // Offsets for the rows below: the opening quote is 0, the closing one 8, "<" 10, "font" starts
    // at 11 and the first "C" is 24. Starting at 0 or at 3 must give the same word, and "CCCCCC"
    // must come without its "#" and quotes.
    view->setCode("\xAB\xEA\xE0\xE2\xFB\xF7\xEA\xE8\xBB <font color=\"#CCCCCC\">\r\n");  // «кавычки» <font ...>
    const struct {
        std::size_t at;
        QString word;
    } rows[] = {{3, QStringLiteral("«кавычки»")}, {0, QStringLiteral("«кавычки»")}, {11, QStringLiteral("font")},
                {10, QStringLiteral("<")}, {24, QStringLiteral("CCCCCC")}};
    for (const auto& [at, word] : rows) {
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->characterRect(at).center());
        QCOMPARE(view->selectedText(), word);
    }
}

// Keys, drags, double-clicks and "Выделить всё" offer what they select as the X11 selection.
void CodeViewTest::shouldOfferEverySelectionAsTheSelectionClipboard()
{
    QClipboard* clipboard = QApplication::clipboard();
    // QSKIP leaves the function, so nothing below runs on a platform without this clipboard.
    if (!clipboard->supportsSelection())
        QSKIP("the platform has no selection clipboard; this runs on X11");
    view->setCode(threeLines);
    QTest::keyClick(view.get(), Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("<a>"));
    QWidget* area = view->viewport();
    // A press without Shift starts a new selection, so the "<a>" taken by the keys must give way
    // to "Жу", offsets 5 to 7.
    QTest::mousePress(area, Qt::LeftButton, {}, view->characterRect(5).topLeft() + QPoint(0, 2));
    dragTo(area, view->characterRect(7).topLeft() + QPoint(0, 2));
    QTest::mouseRelease(area, Qt::LeftButton, {}, view->characterRect(7).topLeft() + QPoint(0, 2));
    QCOMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("Жу"));
    QTest::mouseDClick(area, Qt::LeftButton, {}, view->characterRect(10).center());
    QCOMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("z"));
    QMenu* menu = view->contextMenu();
    // The action is found by its object name, so this lookup does not depend on the label or on
    // the place in the menu.
    menu->findChild<QAction*>(QStringLiteral("selectAll"))->trigger();
    QCOMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("<a>\nЖук\nz\n"));
}

void CodeViewTest::shouldPutAClickOnTheBoundaryWhereTheCaretIsDrawn()
{
    // A line of code with kerning pairs and Cyrillic, in the window's font, on one row in view.
    const std::string line = "<font color=\"#FFFFFF\">\xC6</font> AVATAR To \xD2\xF3 Wo yy ff \xC3\xEE LT";
    view->setFont(ombrix::widgets::formFont());
    view->resize(520, 80);
    // The second CR LF adds an empty row below the line, where the caret can be parked out of the
    // compared band.
    view->setCode(line + "\r\n\r\n");
    QWidget* area = view->viewport();
    const int top = view->characterRect(0).top();
    const int height = view->characterRect(0).height();

    // Where the caret is drawn at each boundary: the one column that differs from the picture
    // with the caret on the next row.
    view->select(line.size() + 2, line.size() + 2);
    const QImage noCaret = area->grab().toImage();
    QList<int> drawnAt;
    for (std::size_t boundary = 0; boundary <= line.size(); ++boundary) {
        view->select(boundary, boundary);
        const QList<int> columns = differingColumns(area->grab().toImage(), noCaret, top, height);
        // No column would mean that the caret was not drawn; more than one, that moving it also
        // changed how the letters are painted. Either would make the position recorded for this
        // boundary useless.
        QVERIFY2(columns.size() == 1, qPrintable(QStringLiteral("boundary %1: %2 columns").arg(boundary).arg(columns.size())));
        drawnAt.append(columns.front());
    }
    QVERIFY(drawnAt.back() < area->width() - 4);  // the whole line is in view

    // A click at every pixel across the line, so on both sides of each letter's edges, puts the
    // caret on a boundary that is drawn as near to the pointer as any.
    for (int x = drawnAt.front() - 3; x <= drawnAt.back() + 3; ++x) {
        QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(x, top + height / 2));
        const auto boundary = static_cast<qsizetype>(view->cursorPosition());
        // This check must come before drawnAt.at(boundary): the list holds positions for 0 to
        // line.size() only, and a caret on the next row would index past its end.
        QVERIFY2(boundary <= static_cast<qsizetype>(line.size()), qPrintable(QString::number(boundary)));
        int nearest = INT_MAX;
        for (const int at : drawnAt)
            nearest = std::min(nearest, std::abs(x - at));
        // Distances are compared, not boundary numbers, so a tie may go either way: with carets
        // drawn at 10 and 16, a click at 13 is 3 from both and either boundary passes.
        QVERIFY2(std::abs(x - drawnAt.at(boundary)) == nearest,
                 qPrintable(QStringLiteral("click at %1 went to boundary %2, drawn at %3; the nearest is %4 away")
                                .arg(x)
                                .arg(boundary)
                                .arg(drawnAt.at(boundary))
                                .arg(nearest)));
    }
}

void CodeViewTest::shouldKeepScrollingWhileTheButtonIsHeldPastAnEdge()
{
    view->setCode(numberedLines(200));
    QWidget* area = view->viewport();
    // The anchor is offset 26, two letters into row 3, and the selection must keep it as one end
    // throughout the test.
    const std::size_t anchor = view->code().find("line 3") + 2;
    const QPoint inside = view->characterRect(anchor).topLeft() + QPoint(0, 2);
    QTest::mousePress(area, Qt::LeftButton, {}, inside);
    QCOMPARE(view->cursorPosition(), anchor);

    // Held below the bottom without moving: the rows go on scrolling by, the selection with them.
    dragTo(area, QPoint(inside.x(), area->height() + 5));
    // qWaitFor() runs the event loop while it checks, so the view can scroll although no further
    // mouse event is sent. Row 6 at the top means that the anchor's row has already left the view.
    QVERIFY(QTest::qWaitFor([&] { return view->firstVisibleRow() >= 6; }, 5000));
    const std::size_t down = view->firstVisibleRow();
    QCOMPARE(view->selectionStart(), anchor);
    // The moving end must lie beyond the start of the row after the top one, which shows that the
    // caret went along with the rows.
    QVERIFY(view->selectionEnd() > view->code().find("line " + std::to_string(down + 1)));

    // Held above the top: back up to the first row, the selection now from there to the anchor.
    dragTo(area, QPoint(inside.x(), -5));
    QVERIFY(QTest::qWaitFor([&] { return view->firstVisibleRow() == 0; }, 5000));
    QVERIFY(QTest::qWaitFor([&] { return view->selectionStart() < view->code().find("line 1"); }, 5000));
    // The drag has crossed the anchor, which turns from the start of the selection into its end.
    QCOMPARE(view->selectionEnd(), anchor);

    // Back inside, and released past the edge: the scrolling stops.
    dragTo(area, inside);
    // Going past the edge again puts the view back into the state that scrolls, so that the
    // release has something to stop.
    dragTo(area, QPoint(inside.x(), area->height() + 5));
    QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(inside.x(), area->height() + 5));
    const std::size_t released = view->firstVisibleRow();
    // qWait() goes on handling events for 300 ms, so scrolling that was still active would show as
    // a changed first row.
    QTest::qWait(300);
    QCOMPARE(view->firstVisibleRow(), released);
}

void CodeViewTest::shouldCopyTheSelectionByCtrlCAndTheContextMenu()
{
    view->setCode(threeLines);
    // A known text goes in first, so that text left on the clipboard earlier cannot make the
    // comparisons below pass.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QMenu* empty = view->contextMenu();
    QCOMPARE(empty->actions().size(), 2);
    QCOMPARE(empty->actions().at(0)->text(), QStringLiteral("Копировать"));
    QCOMPARE(empty->actions().at(1)->text(), QStringLiteral("Выделить всё"));
    QVERIFY(!empty->actions().at(0)->isEnabled());  // nothing selected
    QVERIFY(empty->actions().at(1)->isEnabled());

    QTest::keyClick(view.get(), Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(view.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("<a>"));

    QAction extra(QStringLiteral("extra"));
    view->addContextAction(&extra);
    // The menu is asked for again after the action is added and while "<a>" is still selected; the
    // added action must follow the two built-in ones.
    QMenu* menu = view->contextMenu();
    QCOMPARE(menu->actions().size(), 3);
    QCOMPARE(menu->actions().at(2), &extra);
    // Selecting all has to come before copying: in the other order the clipboard would still hold
    // "<a>".
    menu->actions().at(1)->trigger();
    menu->actions().at(0)->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("<a>\nЖук\nz\n"));
}

void CodeViewTest::shouldScrollByWheelAndFollowTheCaret()
{
    view->setCode(numberedLines(10000));
    QScrollBar* bar = view->verticalScrollBar();
    QVERIFY(bar->isVisible());
    // The bar counts rows, and its maximum is the top row when the end is in view. There are 10001
    // rows with the empty last one, so the maximum falls short by the rows that fit; their number
    // depends on the font, hence a range.
    QVERIFY(bar->maximum() > 9900 && bar->maximum() < 10001);
    QCOMPARE(view->firstVisibleRow(), std::size_t{0});

    // An angle delta of 120 is one notch of an ordinary wheel, and a negative one turns towards
    // the user, which scrolls down. One notch must move the view by the system's number of lines.
    QWheelEvent wheel(QPointF(50, 50), view->viewport()->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    QCOMPARE(view->firstVisibleRow(), std::size_t(QApplication::wheelScrollLines()));

    QTest::keyClick(view.get(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(bar->value(), bar->maximum());
    // The end is after the last CR LF, so the caret stands on the empty last row, one past the
    // last byte.
    QCOMPARE(view->cursorPosition(), view->code().size());

    QTest::keyClick(view.get(), Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(bar->value(), 0);
    QTest::keyClick(view.get(), Qt::Key_PageDown);  // turns a page: the caret keeps its place in view
    QCOMPARE(view->firstVisibleRow(), std::size_t(bar->pageStep()));
    QCOMPARE(view->cursorPosition(), view->code().find("line " + std::to_string(bar->pageStep()) + "\r"));
    view->setCode(threeLines);
    // Three lines and the empty row fit into the view, so the scrolling range left by the long
    // text must shrink to nothing.
    QCOMPARE(bar->maximum(), 0);
}

void CodeViewTest::shouldPaintTheTextInThePaletteColours()
{
    QPalette dark;
    dark.setColor(QPalette::Base, QColor(0x10, 0x10, 0x10));
    dark.setColor(QPalette::Text, QColor(0xF0, 0xF0, 0xF0));
    dark.setColor(QPalette::Highlight, QColor(0x20, 0x40, 0xC0));
    view->setPalette(dark);
    view->setCode(numberedLines(100000));

    QImage shown = view->viewport()->grab().toImage();
    // Only pixels in the exact text colour count, and smoothed edges are blends of two colours, so
    // the bound is set low.
    const int text = countPixels(shown, 0xF0F0F0);
    QVERIFY2(text > 50, qPrintable(QString::number(text)));
    QVERIFY(countPixels(shown, 0x101010) > shown.width() * shown.height() / 2);
    QCOMPARE(countPixels(shown, 0x2040C0), 0);

    // Shift+End from the start selects the first line only. The highlight must then appear, and
    // the cropped picture below that row must have none of it.
    QTest::keyClick(view.get(), Qt::Key_End, Qt::ShiftModifier);
    shown = view->viewport()->grab().toImage();
    QVERIFY(countPixels(shown, 0x2040C0) > 20);
    const int belowFirstRow = view->characterRect(0).bottom() + 1;
    QCOMPARE(countPixels(shown.copy(0, belowFirstRow, shown.width(), shown.height() - belowFirstRow), 0x2040C0), 0);
}

void CodeViewTest::shouldLayTheRowsOutAgainInANewFont()
{
    view->setCode(threeLines);
    // The caret would otherwise be painted in row 0 and could be taken for the end of its text.
    view->select(5, 5);  // the caret off the first row
    // The right end of the first row's text as painted: the last column with a text pixel.
    const auto paintedEnd = [this] {
        const QImage shown = view->viewport()->grab().toImage();
        const QRgb base = view->palette().color(QPalette::Base).rgb();
        const QRect row = view->characterRect(0);
        int right = -1;
        for (int x = 0; x < shown.width(); ++x) {
            for (int y = row.top(); y <= row.bottom(); ++y)
                right = shown.pixel(x, y) != base ? x : right;
        }
        return right;
    };
    QFont font = ombrix::widgets::formFont();
    view->setFont(font);
    const int small = paintedEnd();
    // pixelSize() is -1 for a font sized in points, so the doubling relies on formFont() setting
    // its size in pixels.
    font.setPixelSize(2 * font.pixelSize());
    view->setFont(font);
    const int large = paintedEnd();

    // With 2 pixels taken off both ends, the larger text must be over 1.6 times as wide: for a
    // small end at 22, the large one must lie beyond 34. The factor is below 2 because glyph
    // widths need not double exactly.
    QVERIFY2(small > 0 && 10 * (large - 2) > 16 * (small - 2), qPrintable(QStringLiteral("%1, then %2").arg(small).arg(large)));
    // Offset 3 is the CR, whose left edge is where the laid-out line ends. Comparing it with the
    // painted end shows that characterRect() and painting both use the new font.
    const int lineEnd = view->characterRect(3).left();  // after "<a>"
    QVERIFY2(std::abs(lineEnd - large) <= 2, qPrintable(QStringLiteral("%1 against %2").arg(lineEnd).arg(large)));
}

void CodeViewTest::shouldGiveAccessibilityToolsTheTextAndSelection()
{
    view->setCode(threeLines);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view.get());
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QVERIFY(accessible->state().readOnly);
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("<a>\r\nЖук\r\nz\r\n"));
    QAccessibleTextInterface* text = accessible->textInterface();
    QVERIFY(text != nullptr);
    // Each line end counts as two characters here: 3 + 2 + 3 + 2 + 1 + 2 = 13. Offsets thus equal
    // those of the bytes, and "Жук" is 5 to 8 with the end left out.
    QCOMPARE(text->characterCount(), 13);
    QCOMPARE(text->text(5, 8), QStringLiteral("Жук"));

    // The first argument is the index of the selection, the other two its ends. The caret goes to
    // the second end, 7, as the last check confirms.
    text->setSelection(0, 5, 7);
    QCOMPARE(view->selectedText(), QStringLiteral("Жу"));
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(5, 7));
    QCOMPARE(text->cursorPosition(), 7);
}

// QTEST_MAIN creates the QApplication that widgets need. The .moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(CodeViewTest)
#include "code_view_test.moc"
