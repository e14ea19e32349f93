// SPDX-License-Identifier: MIT
// The keyboard's way to the controls that Tab does not reach: F6 from pane to pane (the text
// fields, the tool bar, the colour panels, the preview window), the arrows along the tool bar
// and the panels, Space and Enter on them, Esc back; a focused panel stands above the middle
// panel that covers it, and a covered panel is not showing to assistive technology.

#include "main_window_fixture.h"

#include "preview/preview_window.h"
#include "widgets/context_menu_key.h"

#include <QAccessible>
#include <QColorDialog>
#include <QMenu>
#include <QTest>

using ombrix::mainwindow::MainWindow;
using ombrix::preview::PreviewWindow;

namespace {

QWidget* focused() { return QApplication::focusWidget(); }

// The key goes to whichever widget has the focus at that moment, so a series of presses follows
// the focus as a user's would. Some widget must have the focus when it is called.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(focused(), static_cast<Qt::Key>(key), modifiers);
}

// Asks the accessible interface, because isVisible() stays true for a widget that merely lies
// under a sibling.
bool showing(QWidget* widget) { return !QAccessible::queryAccessibleInterface(widget)->state().invisible; }

} // namespace

// Each test starts from init(): a new window with six letters typed and the code already made, the
// focus in the text box.
class KeyboardPathsTest : public QObject {
    Q_OBJECT

private slots:
    // Installed once on the application, so it serves every window that init() makes later.
    void initTestCase() { ombrix::widgets::openContextMenusByShiftF10(*qApp); }

    void init()
    {
        window = fixture::shownMainWindow();
        fixture::typeText(*window, QStringLiteral("абвгде"));
        // Makes the code, which leaves the copy button enabled; shouldSkipDisabledButtons() counts
        // on that.
        QTest::keyClick(window->edText, Qt::Key_H, Qt::ControlModifier);
    }

    // Runs after a failed test as well, so the next one never meets the old window.
    void cleanup() { window.reset(); }

    // Without a preview window the round is text box, tool bar, panels and back to the text box.
    // Shift+F6 goes the other way, so from the text box it reaches the panels first.
    void shouldMoveFromPaneToPaneWithF6AndBackWithShiftF6()
    {
        press(Qt::Key_F6);
        QCOMPARE(focused(), window->generateButton);
        press(Qt::Key_F6);
        QCOMPARE(focused(), window->begColor);
        press(Qt::Key_F6);
        QCOMPARE(focused(), window->edText);
        press(Qt::Key_F6, Qt::ShiftModifier);
        QCOMPARE(focused(), window->begColor);
        press(Qt::Key_Escape);
        QCOMPARE(focused(), window->edText);
        QTest::keyClick(window->edText, Qt::Key_Tab);
        QCOMPARE(focused(), window->codeBox);  // Tab as before: the tool bar is not on its way
    }

    void shouldOpenAFieldsContextMenuWithShiftF10_data()
    {
        QTest::addColumn<bool>("codeBox");  // else the text box
        QTest::addColumn<QString>("item");  // an item of that field's menu
        QTest::newRow("text box") << false << "edit-undo";
        QTest::newRow("code box") << true << "selectAll";
    }

    void shouldOpenAFieldsContextMenuWithShiftF10()
    {
        QFETCH(bool, codeBox);
        QFETCH(QString, item);
        // The cast gives both branches of the conditional one type; the two fields are of
        // different classes.
        QWidget* target = codeBox ? static_cast<QWidget*>(window->codeBox) : window->edText;
        target->setFocus();
        // No popup may be open yet, or the one found below might not come from the key.
        QVERIFY(!QApplication::activePopupWidget());
        press(Qt::Key_F10, Qt::ShiftModifier);
        // The popup is looked up as soon as the key press returns, so the menu has to open without
        // holding up the caller.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QVERIFY2(menu->findChild<QAction*>(item), qPrintable(item));
        QVERIFY(target->rect().contains(target->mapFromGlobal(menu->pos())));  // opened at the field
        menu->close();
    }

    void shouldMoveAlongTheEnabledButtonsWithTheArrows_data()
    {
        // The keys pressed after F6 has put the focus on the generate button, the first in the
        // bar.
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("reached");
        QTest::newRow("right") << QList<int>{Qt::Key_Right} << "sbtnCodeType";
        QTest::newRow("right twice") << QList<int>{Qt::Key_Right, Qt::Key_Right} << "btnToggleOmbrixType";
        QTest::newRow("left wraps") << QList<int>{Qt::Key_Left} << "btnAbout";
        QTest::newRow("end") << QList<int>{Qt::Key_End} << "btnAbout";
        QTest::newRow("home") << QList<int>{Qt::Key_End, Qt::Key_Home} << "btnHTMLize";
        QTest::newRow("right wraps") << QList<int>{Qt::Key_End, Qt::Key_Right} << "btnHTMLize";
    }

    void shouldMoveAlongTheEnabledButtonsWithTheArrows()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, reached);
        press(Qt::Key_F6);
        for (int key : keys)
            press(key);
        QCOMPARE(focused()->objectName(), reached);
    }

    void shouldSkipDisabledButtons()
    {
        // Takes the place of the six letters from init(); the code made from them stays in its
        // box.
        fixture::typeText(*window, QStringLiteral("а"));
        press(Qt::Key_F6);
        QCOMPARE(focused(), window->sbtnCodeType);  // generate is disabled with one letter
        press(Qt::Key_Right);
        QCOMPARE(focused(), window->btnCopyHTML);  // and the mode button too; the code is still there
    }

    void shouldWorkAFocusedButtonWithSpaceAndEnter_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("enter") << int(Qt::Key_Return);
    }

    void shouldWorkAFocusedButtonWithSpaceAndEnter()
    {
        QFETCH(int, key);
        press(Qt::Key_F6);
        // Two steps from the generate button lead over the code type button to the mode button.
        press(Qt::Key_Right);
        press(Qt::Key_Right);
        press(key);
        QVERIFY(window->btnToggleOmbrixType->isChecked());
        QVERIFY(window->midColor->isVisible());  // its click handler ran
    }

    void shouldOpenTheCodeTypeMenuOnTheChosenItem()
    {
        press(Qt::Key_F6);
        press(Qt::Key_Right);
        press(Qt::Key_Return);
        // Waits, since the menu may appear only once events are handled.
        QTRY_VERIFY(window->mnuCodeType->isVisible());
        QCOMPARE(window->mnuCodeType->activeAction(), window->HTML);
        // The menu's keys are sent to it directly, not through press(), which goes by the focus
        // widget. One step down from HTML is the BBCode item.
        QTest::keyClick(window->mnuCodeType, Qt::Key_Down);
        QTest::keyClick(window->mnuCodeType, Qt::Key_Return);
        QTRY_VERIFY(window->bbCode->isChecked());
        QCOMPARE(window->generateButton->toolTip(), QStringLiteral("Сгенерировать BBCode (Ctrl+B)"));
    }

    void shouldOpenTheColourDialogOfAFocusedPanel_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("space") << int(Qt::Key_Space);
        // Key_Enter is the key on the number pad; the button test above uses Key_Return, the one
        // on the main keyboard.
        QTest::newRow("enter") << int(Qt::Key_Enter);
    }

    void shouldOpenTheColourDialogOfAFocusedPanel()
    {
        QFETCH(int, key);
        press(Qt::Key_F6);
        press(Qt::Key_F6);
        press(Qt::Key_Right);
        QCOMPARE(focused(), window->endColor);  // the middle panel is hidden in two-colour mode
        bool chosen = false;
        // Set up before the key is pressed, because a modal dialog may keep press() from returning
        // until it is closed. The flag shows that the handler really ran.
        fixture::onNextModal<QColorDialog>(
            [](QColorDialog* dialog) {
                dialog->setCurrentColor(QColor(0x10, 0x20, 0x30));
                dialog->accept();
            },
            &chosen);
        press(key);
        QTRY_VERIFY(chosen);
        QCOMPARE(window->endColor->color(), ombrix::rgb(0x10, 0x20, 0x30));
        // The focus may come back only after the dialog's closing has been handled, so this waits
        // for it.
        QTRY_COMPARE(focused(), window->endColor);
    }

    void shouldShowTheCoveredPanelAboveWhileItHasTheFocus()
    {
        QTest::mouseClick(window->btnToggleOmbrixType, Qt::LeftButton);
        // At its maximum the slider puts the middle panel exactly over the end panel; the next
        // check makes sure of that before the rest relies on it.
        window->MiddleColorPos->setValue(window->MiddleColorPos->maximum());
        QCOMPARE(window->midColor->geometry(), window->endColor->geometry());
        QVERIFY(!showing(window->endColor));  // what is seen and clicked there is the middle panel
        QVERIFY(showing(window->midColor));

        press(Qt::Key_F6);
        press(Qt::Key_F6);
        // End goes to the last panel, the covered one. The focus brings it to the front, and the
        // two panels swap what they report.
        press(Qt::Key_End);
        QCOMPARE(focused(), window->endColor);
        QVERIFY(showing(window->endColor));
        QVERIFY(!showing(window->midColor));

        // Esc takes the focus back to the text box, and with it gone the middle panel is on top
        // again.
        press(Qt::Key_Escape);
        QVERIFY(!showing(window->endColor));
        QVERIFY(showing(window->midColor));
    }

    void shouldMoveToTheShownPreviewWindowAndBack()
    {
        PreviewWindow preview(window.get());
        window->setPreviewForm(&preview);
        press(Qt::Key_F6);
        press(Qt::Key_End);
        // The preview button is the last but one, so it is reached backwards from the end.
        press(Qt::Key_Left);
        QCOMPARE(focused(), window->btnPreview);
        press(Qt::Key_Space);
        // Window activation goes through the window system and arrives later, so each change of
        // window is waited for.
        QTRY_VERIFY(preview.isActiveWindow());  // shown, it takes the focus

        press(Qt::Key_F6);
        QTRY_VERIFY(window->isActiveWindow());
        QTRY_COMPARE(focused(), window->edText);
        // With the preview shown it is the last pane in the round, so going back from the text box
        // leads to it and not to the panels.
        press(Qt::Key_F6, Qt::ShiftModifier);
        QTRY_VERIFY(preview.isActiveWindow());
        // The main window lives on until cleanup() while the preview ends with this function, so
        // its pointer is taken away first.
        window->setPreviewForm(nullptr);
    }

    void shouldGiveTheFocusBackToThePreviewWhenItsDialogsClose_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::newRow("background colour") << "BgColor";
        QTest::newRow("font") << "FontPanel";
    }

    void shouldGiveTheFocusBackToThePreviewWhenItsDialogsClose()
    {
        QFETCH(QString, panel);
        PreviewWindow preview(window.get());
        window->setPreviewForm(&preview);
        QTest::mouseClick(window->btnPreview, Qt::LeftButton);
        QTRY_VERIFY(preview.isActiveWindow());
        auto* control = preview.findChild<QWidget*>(panel);
        control->setFocus(Qt::TabFocusReason);
        bool closed = false;
        // QDialog is the common base of the colour and the font dialog, so one handler serves both
        // rows. Rejecting leaves the settings as they were.
        fixture::onNextModal<QDialog>([](QDialog* dialog) { dialog->reject(); }, &closed);
        QTest::keyClick(control, Qt::Key_Space);
        QTRY_VERIFY(closed);
        QTRY_VERIFY(preview.isActiveWindow());
        // The focus must return to the very panel that opened the dialog, not just to its window.
        QCOMPARE(focused(), control);
        window->setPreviewForm(nullptr);
    }

private:
    std::unique_ptr<MainWindow> window;
};

QTEST_MAIN(KeyboardPathsTest)
#include "keyboard_paths_test.moc"
