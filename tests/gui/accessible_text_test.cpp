// SPDX-License-Identifier: MIT
// The text interface that screen readers read of the text box and of the code view: offsets
// clamped to the text, slices, selection, caret, and character rects and points on the screen.

#include "widgets/code_view.h"
#include "widgets/text_box.h"

#include <QAccessible>
#include <QFrame>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

using ombrix::widgets::CodeView;
using ombrix::widgets::TextBox;

namespace {

// "Жук-бег" in Windows-1251: seven letters, one byte each.
const std::string bytes = "\xC6\xF3\xEA-\xE1\xE5\xE3";
const QString letters = QStringLiteral("Жук-бег");

using MakeWidget = std::function<QWidget*(QWidget* parent)>;

} // namespace

Q_DECLARE_METATYPE(MakeWidget)

class AccessibleTextTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data();
    void init();
    void cleanup() { window.reset(); }
    void shouldClampSlicesToTheText();
    void shouldSelectAndMoveTheCaretLikeTheUser();
    void shouldPlaceCharactersOnTheScreenWhereTheirPointsAre();
    void shouldHoldTheWholeTextInOneAttributeRun();

private:
    QAccessibleTextInterface* text() const { return QAccessible::queryAccessibleInterface(widget)->textInterface(); }
    std::pair<int, int> selection() const
    {
        int start = -1;
        int end = -1;
        text()->selection(0, &start, &end);
        return {start, end};
    }

    std::unique_ptr<QWidget> window;
    QWidget* widget = nullptr;
};

void AccessibleTextTest::initTestCase_data()
{
    QTest::addColumn<MakeWidget>("make");
    QTest::newRow("text box") << MakeWidget([](QWidget* parent) -> QWidget* {
        auto* box = new TextBox(parent);
        box->setText(letters);
        return box;
    });
    QTest::newRow("code view") << MakeWidget([](QWidget* parent) -> QWidget* {
        auto* view = new CodeView(parent);
        view->setFrameStyle(QFrame::Box | QFrame::Plain);
        view->setLineWidth(12);  // the text's viewport stands well inside the widget
        view->setCode(bytes);
        return view;
    });
}

void AccessibleTextTest::init()
{
    QFETCH_GLOBAL(MakeWidget, make);
    window = std::make_unique<QWidget>();
    window->setGeometry(240, 160, 400, 120);  // away from the screen's corner: screen and widget points differ
    widget = make(window.get());
    widget->setGeometry(20, 30, 300, 60);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(text() != nullptr);
}

void AccessibleTextTest::shouldClampSlicesToTheText()
{
    QCOMPARE(text()->characterCount(), 7);
    const struct {
        int start;
        int end;
        QString slice;
    } rows[] = {
        {0, -1, letters},             // -1: to the end
        {-5, 3, QStringLiteral("Жук")},  // a negative start is the text's start
        {4, 100, QStringLiteral("бег")},
        {5, 2, QString()},
        {9, 12, QString()},
    };
    for (const auto& row : rows)
        QCOMPARE(text()->text(row.start, row.end), row.slice);
}

void AccessibleTextTest::shouldSelectAndMoveTheCaretLikeTheUser()
{
    text()->setSelection(0, 6, 1);  // from 6 back to 1: the caret ends at 1
    QCOMPARE(text()->selectionCount(), 1);
    QCOMPARE(selection(), std::pair(1, 6));
    QCOMPARE(text()->cursorPosition(), 1);
    int start = -1;
    int end = -1;
    text()->selection(1, &start, &end);  // there is one selection only
    QCOMPARE(std::pair(start, end), std::pair(0, 0));

    text()->removeSelection(0);
    QCOMPARE(text()->selectionCount(), 0);
    QCOMPARE(text()->cursorPosition(), 1);

    text()->addSelection(3, 99);
    QCOMPARE(selection(), std::pair(3, 7));

    text()->scrollToSubstring(2, 5);  // selected, with the caret at its start
    QCOMPARE(selection(), std::pair(2, 5));
    QCOMPARE(text()->cursorPosition(), 2);

    text()->setCursorPosition(-4);
    QCOMPARE(text()->selectionCount(), 0);
    QCOMPARE(text()->cursorPosition(), 0);
}

void AccessibleTextTest::shouldPlaceCharactersOnTheScreenWhereTheirPointsAre()
{
    const QRect onScreen(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    for (int at = 0; at < 7; ++at) {
        const QRect letter = text()->characterRect(at);
        QVERIFY2(letter.width() > 0 && onScreen.contains(letter), qPrintable(QString::number(at)));
        // A click where the letter is said to begin puts the caret before it.
        const QPoint point = letter.topLeft() + QPoint(1, letter.height() / 2);
        QWidget* under = window->childAt(window->mapFromGlobal(point));
        QVERIFY(under != nullptr);
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFromGlobal(point));
        QCOMPARE(text()->cursorPosition(), at);
        QCOMPARE(text()->offsetAtPoint(point), at);
        if (at > 0)
            QVERIFY(letter.left() > text()->characterRect(at - 1).left());
    }
}

// The text is one run without attributes, from its start to its end, wherever it is asked.
void AccessibleTextTest::shouldHoldTheWholeTextInOneAttributeRun()
{
    for (const int at : {0, 3, 6, 7}) {
        int start = -1;
        int end = -1;
        QCOMPARE(text()->attributes(at, &start, &end), QString());
        QCOMPARE(std::pair(start, end), std::pair(0, 7));
    }
}

QTEST_MAIN(AccessibleTextTest)
#include "accessible_text_test.moc"
