// SPDX-License-Identifier: MIT
// The main window: its start state, layout, the text's effect on the other controls,
// the colour mode, the slider with the middle-colour panel, the colour dialog and the strip.

#include "main_window_fixture.h"

#include <QStyle>

#include <functional>

namespace {

// Runs `hidden` when the watched window hides.
class HideWatch : public QObject {
public:
    // The parent owns the watch, so a watch made with the dialog as its parent is deleted along
    // with that dialog.
    HideWatch(QObject* parent, std::function<void()> hidden) : QObject(parent), hidden_(std::move(hidden)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An event filter runs before the watched object handles the event, so the callback sees
        // the state as it is at the moment of hiding. The base class then returns false, which
        // lets the hide go on as usual.
        if (event->type() == QEvent::Hide)
            hidden_();
        return QObject::eventFilter(watched, event);
    }

private:
    // The callable is kept by value, but what it captured by reference must stay alive for as long
    // as the watch does.
    std::function<void()> hidden_;
};

} // namespace

using fixture::shownMainWindow;
using fixture::stripAt;
using fixture::typeText;
using ombrix::mainwindow::MainWindow;

// Qt Test runs init() before and cleanup() after each test, and for a test with a table around
// each row, so no text, colour or mode carries over from one to the next. A slot ending in _data
// only fills the table for the slot of the same name. The tests act through keys and clicks where
// the way of input matters, and through setters where only the resulting state does.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() { window = shownMainWindow(); }
    void cleanup() { window.reset(); }

    void shouldStartWithNothingToGenerateAndAWhiteToBlackStrip();
    void shouldPlaceEveryControlWithItsHint_data();
    void shouldPlaceEveryControlWithItsHint();
    void shouldBeAFixedWindowWithoutMaximiseBox();
    void shouldFollowTheTextLength_data();
    void shouldFollowTheTextLength();
    void shouldMoveTheMiddlePanelWithTheSlider_data();
    void shouldMoveTheMiddlePanelWithTheSlider();
    void shouldPutTheSliderBackOnTheMiddleLetterAfterEveryEdit();
    void shouldForceTwoColourModeWhenTheTextShrinksToTwo();
    void shouldSwitchTheModeAndRedrawTheStrip();
    void shouldTakeTheConfirmedColourAndOpenOnTheLastConfirmedOne();
    void shouldKeepThePanelWhenTheColourDialogIsCancelled();
    void shouldShowTheChosenColourBeforeTheFocusComesBack();
    void shouldRefuseCharactersOutsideTheCodePage();
    void shouldMoveTheFocusFromTextOverTheSliderToTheCode();

private:
    // The button must be enabled for the click to count, and that takes a text of at least three
    // letters, so callers type one first.
    void clickMode() { QTest::mouseClick(window->btnToggleOmbrixType, Qt::LeftButton); }
    std::unique_ptr<MainWindow> window;
};

void MainWindowTest::shouldStartWithNothingToGenerateAndAWhiteToBlackStrip()
{
    QCOMPARE(window->windowTitle(), QStringLiteral("Омбрикс"));
    QVERIFY(window->edText->text().isEmpty());
    QVERIFY(!window->GenHTML->isEnabled());
    QVERIFY(!window->GenBbCode->isEnabled());
    QVERIFY(!window->generateButton->isEnabled());
    QVERIFY(!window->btnToggleOmbrixType->isEnabled());
    for (QToolButton* button : {window->btnCopyHTML, window->btnBld, window->btnItl, window->btnUndrl})
        QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
    QVERIFY(!window->MiddleColorPos->isEnabled());
    // With no text the slider already stands as it would for three letters: range up to 3, middle
    // at 2.
    QCOMPARE(window->MiddleColorPos->value(), 2);
    QCOMPARE(window->MiddleColorPos->maximum(), 3);
    QCOMPARE(window->MiddleColorPos->tickPosition(), QSlider::NoTicks);
    // The metric is asked of the slider's own style with the slider passed along, because a style
    // may answer differently for one widget than for others.
    QCOMPARE(window->MiddleColorPos->style()->pixelMetric(QStyle::PM_SliderLength, nullptr, window->MiddleColorPos), 10);
    QVERIFY(!window->midColor->isVisible());
    QVERIFY(window->btnPreview->isEnabled());
    QCOMPARE(window->begColor->color(), ombrix::clWhite);
    QCOMPARE(window->endColor->color(), ombrix::clBlack);
    QCOMPARE(window->midColor->color(), ombrix::clGray);
    QCOMPARE(window->SampleImage->Picture.size(), QSize(193, 12));
    QCOMPARE(stripAt(*window, 0), 0xFFFFFFu);
    // Columns run from 0 to 192, so column 32 lies a sixth of the way from 255 down to 0. The
    // drops at 32, 96 and 160 are 42.5, 127.5 and 212.5. The expected values match rounding those
    // halves to the even number, 42, 128 and 212, which leaves 213 (D5), 127 (7F) and 43 (2B).
    QCOMPARE(stripAt(*window, 32), 0xD5D5D5u);
    QCOMPARE(stripAt(*window, 96), 0x7F7F7Fu);
    QCOMPARE(stripAt(*window, 160), 0x2B2B2Bu);
    QCOMPARE(stripAt(*window, 192), 0x000000u);
    QVERIFY(window->HTML->isChecked() && !window->bbCode->isChecked());  // the code type is HTML
}

void MainWindowTest::shouldPlaceEveryControlWithItsHint_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QSize>("size");  // a height of 0: only the width is given
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("shown");
    // Each control in its parent's client area, as a user sees it at start.
    const auto row = [](const char* name, const char* parent, QPoint place, QSize size, const QString& hint = {},
                        bool shown = true) {
        // The object name doubles as the row's label, so a failure report names the control at
        // once.
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent) << place << size << hint << shown;
    };
    // Rows without a hint expect an empty tooltip. In the tool bar each left edge is the previous
    // left edge plus the previous width, for example 33 + 23 = 56 and then 56 + 8 = 64, so
    // changing one width moves all the rows after it.
    row("ToolBar1", "frmOmbrix", {0, 0}, {229, 29});
    row("btnHTMLize", "ToolBar1", {0, 2}, {23, 22}, QStringLiteral("Сгенерировать HTML (Ctrl+H)"));
    row("sbtnCodeType", "ToolBar1", {23, 2}, {10, 22});
    row("btnToggleOmbrixType", "ToolBar1", {33, 2}, {23, 22}, QStringLiteral("Переключить режим"));
    row("ToolButton1", "ToolBar1", {56, 2}, {8, 0});
    row("btnCopyHTML", "ToolBar1", {64, 2}, {24, 22}, QStringLiteral("Скопировать HTML в буфер"));
    row("ToolButton2", "ToolBar1", {88, 2}, {8, 0});
    row("btnBld", "ToolBar1", {96, 2}, {23, 22}, QStringLiteral("Полужирный текст"));
    row("btnItl", "ToolBar1", {119, 2}, {23, 22}, QStringLiteral("Наклонный текст"));
    row("btnUndrl", "ToolBar1", {142, 2}, {23, 22}, QStringLiteral("Подчеркнутый текст"));
    row("ToolButton3", "ToolBar1", {165, 2}, {7, 0});
    row("btnPreview", "ToolBar1", {172, 2}, {24, 22}, QStringLiteral("Просмотр омбрикса в браузере"));
    row("ToolButton4", "ToolBar1", {196, 2}, {8, 0});
    row("btnAbout", "ToolBar1", {204, 2}, {24, 22}, QStringLiteral("О программе..."));
    row("GroupBox1", "frmOmbrix", {0, 29}, {229, 103});
    row("edText", "GroupBox1", {6, 16}, {216, 21});
    row("SampleImage", "GroupBox1", {18, 42}, {193, 12});
    row("MiddleColorPos", "GroupBox1", {11, 56}, {207, 17});
    row("begColor", "GroupBox1", {6, 73}, {23, 23}, QStringLiteral("Начальный цвет"));
    row("endColor", "GroupBox1", {199, 73}, {23, 23}, QStringLiteral("Конечный цвет"));
    // The middle panel starts hidden because the window opens in two-colour mode, yet its place is
    // already set.
    row("midColor", "GroupBox1", {103, 73}, {23, 23}, QStringLiteral("Промежуточный цвет"), false);
    row("GroupBox2", "frmOmbrix", {0, 132}, {229, 181});
    row("memHTML", "GroupBox2", {5, 15}, {217, 160});
    row("imgHTML", "GroupBox2", {216, 24}, {32, 16}, {}, false);
    row("imgBBCode", "GroupBox2", {8, 152}, {32, 16}, {}, false);
}

void MainWindowTest::shouldPlaceEveryControlWithItsHint()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QPoint, place);
    QFETCH(QSize, size);
    QFETCH(QString, hint);
    QFETCH(bool, shown);

    // The search goes through all descendants by object name, which is why the direct parent is
    // checked separately below.
    auto* control = window->findChild<QWidget*>(name);

    // A failed check leaves the test function, so a missing control ends the row here before the
    // pointer is used.
    QVERIFY(control != nullptr);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->pos(), place);
    QCOMPARE(control->width(), size.width());
    if (size.height() > 0)
        QCOMPARE(control->height(), size.height());
    QCOMPARE(control->toolTip(), hint);
    QCOMPARE(control->isVisible(), shown);
    if (shown) {  // nothing covers it: a click on its middle reaches it
        const QPoint middle = control->mapTo(window.get(), control->rect().center());
        // childAt() returns the innermost visible child, which for a group box is a control inside
        // it. The middle of GroupBox1 is (114, 51), for instance, and that falls on SampleImage,
        // so a descendant counts as a hit as well.
        QWidget* hit = window->childAt(middle);
        QVERIFY2(hit == control || control->isAncestorOf(hit), qPrintable(hit != nullptr ? hit->objectName() : QStringLiteral("nothing")));
    }
}

void MainWindowTest::shouldBeAFixedWindowWithoutMaximiseBox()
{
    QCOMPARE(window->pos(), QPoint(244, 115));
    QCOMPARE(window->size(), QSize(229, 312));
    // Equal minimum and maximum sizes are what keeps the user from resizing the window.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(window->textGroup->title(), QStringLiteral(" Текст и цвета "));
    QCOMPARE(window->codeGroup->title(), QStringLiteral(" Код "));
    QCOMPARE(window->codeBox->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(window->codeBox->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // isHidden() asks whether the widget itself was hidden, whereas isVisible() would also be
    // false because of a hidden parent.
    QVERIFY(window->imgHTML->isHidden());
    QCOMPARE(window->imgHTML->pixmap().size(), QSize(32, 16));
}

void MainWindowTest::shouldFollowTheTextLength_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("generate");
    QTest::addColumn<bool>("mode");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("middleLeft");
    // Below three letters the slider and the panel keep their start values, 2 of 3 and 103.
    QTest::newRow("one") << QStringLiteral("a") << false << false << 3 << 2 << 103;
    QTest::newRow("two") << QStringLiteral("ab") << true << false << 3 << 2 << 103;
    // From three letters on, the position is (letters + 1) / 2 in whole numbers: 3 gives 2, 4
    // gives 2, 6 gives 3. The panel travels 193 pixels from 6 to 199, so position 3 of 6 puts it
    // at 6 + 193 * 2 / 5 = 83.2, that is 83.
    QTest::newRow("three") << QStringLiteral("abc") << true << true << 3 << 2 << 102;
    // Cyrillic letters show that characters are counted and not bytes, as these four take eight
    // bytes in UTF-8.
    QTest::newRow("four") << QStringLiteral("абвг") << true << true << 4 << 2 << 70;
    QTest::newRow("five") << QStringLiteral("abcde") << true << true << 5 << 3 << 102;
    QTest::newRow("six") << QStringLiteral("abcdef") << true << true << 6 << 3 << 83;
    QTest::newRow("seven") << QStringLiteral("abcdefg") << true << true << 7 << 4 << 102;
}

void MainWindowTest::shouldFollowTheTextLength()
{
    QFETCH(QString, text);
    QFETCH(bool, generate);
    QFETCH(bool, mode);
    QFETCH(int, maximum);
    QFETCH(int, position);
    QFETCH(int, middleLeft);

    // The text goes in key by key, so a long row also passes through the shorter lengths before
    // the checks.
    typeText(*window, text);

    QCOMPARE(window->GenHTML->isEnabled(), generate);
    QCOMPARE(window->GenBbCode->isEnabled(), generate);
    QCOMPARE(window->generateButton->isEnabled(), generate);
    QCOMPARE(window->btnToggleOmbrixType->isEnabled(), mode);
    QCOMPARE(window->MiddleColorPos->maximum(), maximum);
    QCOMPARE(window->MiddleColorPos->value(), position);
    // The panel is moved even while it is hidden, so it stands in the right place once the mode is
    // switched.
    QCOMPARE(window->midColor->x(), middleLeft);
    QVERIFY(!window->midColor->isVisible());
    QVERIFY(!window->MiddleColorPos->isEnabled());
}

void MainWindowTest::shouldMoveTheMiddlePanelWithTheSlider_data()
{
    QTest::addColumn<int>("letters");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("middleLeft");
    QTest::newRow("first of three") << 3 << 1 << 6;
    QTest::newRow("last of three") << 3 << 3 << 199;
    // Position 46 of 91 is exactly halfway, 6 + 96.5 = 102.5, and is expected at 103, while the
    // halfway rows of the text-length table expect 102. A change to the order of the arithmetic or
    // to the rounding can break one without the other.
    QTest::newRow("46 of 91, above the half") << 91 << 46 << 103;
}

void MainWindowTest::shouldMoveTheMiddlePanelWithTheSlider()
{
    QFETCH(int, letters);
    QFETCH(int, position);
    QFETCH(int, middleLeft);
    typeText(*window, QString(letters, u'x'));
    clickMode();

    window->MiddleColorPos->setFocus();
    // Home takes the slider to its minimum of 1, so the loop below needs one press fewer than the
    // target position, 45 for position 46.
    QTest::keyClick(window->MiddleColorPos, Qt::Key_Home);
    for (int i = 1; i < position; ++i)
        QTest::keyClick(window->MiddleColorPos, Qt::Key_Right);

    QCOMPARE(window->MiddleColorPos->value(), position);
    QCOMPARE(window->midColor->x(), middleLeft);
    QVERIFY(window->midColor->isVisible());
}

void MainWindowTest::shouldPutTheSliderBackOnTheMiddleLetterAfterEveryEdit()
{
    typeText(*window, QStringLiteral("abcdefg"));
    clickMode();
    // The slider is moved off the middle, from 4 to 7, so that the return to the middle after the
    // edit can be seen.
    window->MiddleColorPos->setValue(7);
    QCOMPARE(window->midColor->x(), 199);

    window->edText->setFocus();
    // End puts the cursor behind the last letter, so Backspace removes just that one and leaves
    // six. Six letters still allow three colours, so the mode button stays down.
    QTest::keyClick(window->edText, Qt::Key_End);
    QTest::keyClick(window->edText, Qt::Key_Backspace);

    QVERIFY(window->btnToggleOmbrixType->isChecked());
    QCOMPARE(window->MiddleColorPos->maximum(), 6);
    QCOMPARE(window->MiddleColorPos->value(), 3);
    QCOMPARE(window->midColor->x(), 83);
}

void MainWindowTest::shouldForceTwoColourModeWhenTheTextShrinksToTwo()
{
    typeText(*window, QStringLiteral("abcd"));
    clickMode();
    QTest::keyClick(window->edText, Qt::Key_H, Qt::ControlModifier);
    // The code is kept to show below that shortening the text leaves the generated code as it was.
    const std::string code = window->codeBox->code();
    QVERIFY(window->midColor->isVisible());

    // Typing left the cursor at the end, so the two presses take the text from four letters to
    // three and then to two, where the mode has to change.
    QTest::keyClick(window->edText, Qt::Key_Backspace);
    QTest::keyClick(window->edText, Qt::Key_Backspace);

    QVERIFY(!window->btnToggleOmbrixType->isChecked());
    QVERIFY(!window->btnToggleOmbrixType->isEnabled());
    QVERIFY(!window->midColor->isVisible());
    QVERIFY(!window->MiddleColorPos->isEnabled());
    QCOMPARE(window->MiddleColorPos->maximum(), 3);  // as the three-letter edit left it
    QCOMPARE(window->MiddleColorPos->value(), 2);
    QCOMPARE(window->codeBox->code(), code);
    QCOMPARE(stripAt(*window, 96), 0x7F7F7Fu);

    // A third letter makes the button usable again but does not bring back the mode that was
    // forced off.
    QTest::keyClick(window->edText, Qt::Key_X);
    QVERIFY(window->btnToggleOmbrixType->isEnabled());
    QVERIFY(!window->btnToggleOmbrixType->isChecked());
    QVERIFY(!window->midColor->isVisible());
}

void MainWindowTest::shouldSwitchTheModeAndRedrawTheStrip()
{
    typeText(*window, QStringLiteral("abc"));

    clickMode();
    QVERIFY(window->btnToggleOmbrixType->isChecked());
    QVERIFY(window->midColor->isVisible());
    QVERIFY(window->MiddleColorPos->isEnabled());
    // Column 96 tells the modes apart by a single step: 80 is the grey middle colour itself, 7F is
    // the blend of white and black in two-colour mode.
    QCOMPARE(stripAt(*window, 96), 0x808080u);
    QCOMPARE(stripAt(*window, 0), 0xFFFFFFu);
    QCOMPARE(stripAt(*window, 192), 0x000000u);

    // With the middle colour on the first letter, column 0 shows the grey in place of the white
    // start colour.
    window->MiddleColorPos->setValue(1);
    QCOMPARE(stripAt(*window, 0), 0x808080u);

    clickMode();
    QVERIFY(!window->midColor->isVisible());
    QVERIFY(!window->MiddleColorPos->isEnabled());
    QCOMPARE(stripAt(*window, 96), 0x7F7F7Fu);
}

void MainWindowTest::shouldTakeTheConfirmedColourAndOpenOnTheLastConfirmedOne()
{
    QColor openedOn;
    bool done = false;
    // The action is queued before the double click, because a modal dialog may run its own event
    // loop and hold up the code after the click until it closes. The queued call repeats itself
    // until such a dialog is active.
    fixture::onNextModal<QColorDialog>([&](QColorDialog* dialog) {
        openedOn = dialog->currentColor();
        dialog->setCurrentColor(QColor(247, 0, 0));
        dialog->accept();
    }, &done);
    QTest::mouseDClick(window->begColor, Qt::LeftButton);
    QTRY_VERIFY(done);
    // The begin panel is white, yet the dialog opens on black: it shows the last confirmed colour,
    // and none has been confirmed so far.
    QCOMPARE(openedOn, QColor(Qt::black));
    QCOMPARE(window->begColor->color(), ombrix::rgb(247, 0, 0));
    QCOMPARE(stripAt(*window, 0), 0xF70000u);

    // Without this reset the second wait would succeed at once on the first dialog's result.
    done = false;
    fixture::onNextModal<QColorDialog>([&](QColorDialog* dialog) {
        openedOn = dialog->currentColor();
        dialog->setCurrentColor(QColor(0, 0, 255));
        dialog->accept();
    }, &done);
    QTest::mouseDClick(window->endColor, Qt::LeftButton);
    QTRY_VERIFY(done);
    // The last confirmed colour is shared between the panels: the end panel's dialog opens on the
    // begin panel's red and not on its own black.
    QCOMPARE(openedOn, QColor(247, 0, 0));
    QCOMPARE(window->endColor->color(), ombrix::rgb(0, 0, 255));
    QCOMPARE(stripAt(*window, 192), 0x0000FFu);
}

// A screen reader reads the panel as the focus comes back to it, when the dialog hides: the
// panel must hold the new colour by then, not only once the dialog's loop has ended.
void MainWindowTest::shouldShowTheChosenColourBeforeTheFocusComesBack()
{
    // This starts at a value other than the expected green, so the test also fails if the watch
    // never runs.
    ombrix::TColor whenHidden = ombrix::clWhite;
    const auto panel = window->begColor;
    bool done = false;
    fixture::onNextModal<QColorDialog>([&](QColorDialog* dialog) {
        // The filter has to be in place before accept(), since that call hides the dialog.
        dialog->installEventFilter(new HideWatch(dialog, [&] { whenHidden = panel->color(); }));
        dialog->setCurrentColor(QColor(0, 255, 0));
        dialog->accept();
    }, &done);

    QTest::mouseDClick(panel, Qt::LeftButton);

    QTRY_VERIFY(done);
    QCOMPARE(whenHidden, ombrix::rgb(0, 255, 0));
}

void MainWindowTest::shouldKeepThePanelWhenTheColourDialogIsCancelled()
{
    bool done = false;
    fixture::onNextModal<QColorDialog>([](QColorDialog* dialog) {
        dialog->setCurrentColor(QColor(1, 2, 3));
        dialog->reject();
    }, &done);
    QTest::mouseDClick(window->endColor, Qt::LeftButton);
    QTRY_VERIFY(done);
    QCOMPARE(window->endColor->color(), ombrix::clBlack);

    // The second opening shows that a cancelled choice is not remembered either: the dialog is
    // back on black, not on 1, 2, 3.
    QColor openedOn;
    done = false;
    fixture::onNextModal<QColorDialog>([&](QColorDialog* dialog) {
        openedOn = dialog->currentColor();
        dialog->reject();
    }, &done);
    QTest::mouseDClick(window->begColor, Qt::LeftButton);
    QTRY_VERIFY(done);
    QCOMPARE(openedOn, QColor(Qt::black));
    QCOMPARE(window->begColor->color(), ombrix::clWhite);
}

void MainWindowTest::shouldRefuseCharactersOutsideTheCodePage()
{
    typeText(*window, QStringLiteral("Жук"));
    // The middle letter of three is 2, so a slider at 1 would jump if the refused key were treated
    // as an edit.
    window->MiddleColorPos->setValue(1);

    // The event is built by hand with no key code, so that the character reaches the box through
    // the event's text alone.
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("中"));
    QApplication::sendEvent(window->edText, &typed);
    QCOMPARE(window->edText->text(), QStringLiteral("Жук"));
    QCOMPARE(window->MiddleColorPos->value(), 1);  // a refused key is no edit

    // The paste goes in behind the three typed letters. The Chinese character and the line break
    // are dropped, while a, € and b are kept, which makes six letters and a slider maximum of 6.
    QApplication::clipboard()->setText(QStringLiteral("a中€\nb"));
    window->edText->paste();
    QCOMPARE(window->edText->text(), QStringLiteral("Жукa€b"));
    QCOMPARE(window->MiddleColorPos->maximum(), 6);
}

void MainWindowTest::shouldMoveTheFocusFromTextOverTheSliderToTheCode()
{
    typeText(*window, QStringLiteral("abc"));
    // In two-colour mode the slider is disabled, and Tab passes over disabled widgets. Once the
    // mode is switched it becomes a stop between the text and the code.
    QTest::keyClick(window->edText, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window->codeBox);

    clickMode();
    window->edText->setFocus();
    QTest::keyClick(window->edText, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window->MiddleColorPos);
    QTest::keyClick(window->MiddleColorPos, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window->codeBox);
}

// The macro supplies main() with a QApplication. The moc file is included after it because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
