// SPDX-License-Identifier: MIT
// The preview window: its start settings, layout and tab order, the view button, the
// background settings, the page it writes, and its lifetime beside the main window.

#include "preview_fixture.h"

using namespace fixture;
using ombrix::mainwindow::MainWindow;
using ombrix::preview::FontColorDialog;
using ombrix::preview::PreviewWindow;

// Works the preview window with clicks, keys and dialogs and checks its controls, the page's bytes
// and what reaches the shell. For each test function and data row, init() builds a main window and
// a preview joined by setPreviewForm(), and cleanup() takes them down again. Several tests follow
// one path: generate() fills the code box, a press of ViewBtn writes a page, writtenPages records
// it and the recording shell receives its URL. ViewBtn is enabled only while the code box holds
// text, so tests that need a press generate first.
class PreviewFormTest : public QObject, public PreviewFixture {
    Q_OBJECT

private slots:
    void initTestCase() { setUpBrowser(); }
    void init() { openWindows(); }
    void cleanup() { closeWindows(); }

    void shouldBeAHiddenToolWindowWithItsStartSettings();
    void shouldPlaceEveryControlWithItsText_data();
    void shouldPlaceEveryControlWithItsText();
    void shouldMoveTheFocusInItsTabOrder();
    void shouldEnableViewExactlyWhileTheCodeBoxHoldsText();
    void shouldEnableTheControlsOfTheBackgroundMode();
    void shouldTakeTheBackgroundColourFromTheSharedColourDialog();
    void shouldChooseAnExistingPictureThroughTheOpenDialog();
    void shouldWriteANewPageAndOpenItOnEachPress();
    void shouldOpenThePageByTheKeysOfAFocusedViewButton();
    void shouldWriteThePicturePathUnchanged();
    void shouldWriteNothingForAnEmptyCodeBox();
    void shouldGoFirstWhenTheMainWindowGoes();
    void shouldPageNothingAndOpenNoDialogBeforeItIsServed();
    void shouldDrawTheBrowserIconOnBothButtons();
    void shouldPageTheNoBreakSpaceAsByteA0();
    void shouldTakeAMillionLetterPasteThroughTheWholeChain();
};

void PreviewFormTest::shouldBeAHiddenToolWindowWithItsStartSettings()
{
    QVERIFY(!preview->isVisible());
    QCOMPARE(preview->windowTitle(), QStringLiteral("Просмотр омбрикса"));
    QCOMPARE(preview->windowType(), Qt::Tool);
    QVERIFY(preview->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!preview->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!preview->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(preview->minimumSize(), QSize(222, 173));
    QCOMPARE(preview->maximumSize(), QSize(222, 173));
    QCOMPARE(preview->pos(), QPoint(421, 120));
    QVERIFY(preview->ColorRadioButton->isChecked());
    QCOMPARE(preview->BgColor->color(), ombrix::clWhite);
    QCOMPARE(preview->FontPanel->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(preview->FontPanel->font().pointSize(), 12);
    QVERIFY(!preview->FontPanel->font().bold() && !preview->FontPanel->font().italic());
    QVERIFY(!preview->FontPanel->font().underline() && !preview->FontPanel->font().strikeOut());
    QCOMPARE(preview->FontPanel->textColor(), preview->palette().color(QPalette::WindowText));
    QCOMPARE(preview->FontPanel->toolTip(), QStringLiteral("Двойной щелчок на панели откроет окно выбора шрифта!!!"));
    QVERIFY(preview->writtenPages.isEmpty());
}

void PreviewFormTest::shouldPlaceEveryControlWithItsText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    const auto row = [](const char* name, QRect geometry, const QString& text, bool enabled) {
        QTest::newRow(name) << QString::fromLatin1(name) << geometry << text << enabled;
    };
    // Rectangles are relative to the parent widget, as geometry() gives them. The two group boxes
    // stack without a gap: the first is 89 high and the second starts at 89, ending at 89 + 48 =
    // 137, above ViewBtn at 144.
    row("GroupBox1", {0, 0, 222, 89}, QStringLiteral(" Фон "), true);
    row("ColorRadioButton", {5, 16, 97, 17}, QStringLiteral("Цвет"), true);
    row("BgColor", {104, 13, 23, 23}, {}, true);
    row("ImageRadioButton", {5, 40, 97, 17}, QStringLiteral("Изображение"), true);
    // Off at the start, like btnOpenImage, because colour mode is chosen; ViewBtn is off because
    // the code box is empty.
    row("ImageNameEdit", {5, 62, 179, 21}, {}, false);
    row("btnOpenImage", {190, 61, 23, 22}, {}, false);
    row("GroupBox2", {0, 89, 222, 48}, QStringLiteral(" Шрифт "), true);
    row("FontPanel", {5, 15, 213, 28}, QStringLiteral("ОМБРИКС"), true);
    row("ViewBtn", {128, 144, 91, 25}, QStringLiteral("Просмотр"), false);
}

void PreviewFormTest::shouldPlaceEveryControlWithItsText()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(bool, enabled);

    auto* control = preview->findChild<QWidget*>(name);

    QVERIFY(control != nullptr);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(control->isEnabled(), enabled);
    // Each kind of widget keeps its text under another name. What fits no branch is cast to Panel
    // without a check, so a row for a new kind of widget needs its own branch before the last.
    if (auto* box = qobject_cast<QGroupBox*>(control))
        QCOMPARE(box->title(), text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        QCOMPARE(button->text(), text);
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        QCOMPARE(edit->text(), text);
    else
        QCOMPARE(static_cast<ombrix::widgets::Panel*>(control)->caption(), text);
}

void PreviewFormTest::shouldMoveTheFocusInItsTabOrder()
{
    QStringList order;
    // The focus chain is a ring, so the walk stops when it comes to the window itself. The limit
    // of 8 leaves room for more than the six expected stops, so an extra one shows up in the
    // comparison.
    for (QWidget* w = preview->ColorRadioButton; order.size() < 8; w = w->nextInFocusChain()) {
        if (w == preview.get())
            break;
        // Looks at the policy, not at whether the control is enabled, so ImageNameEdit and ViewBtn
        // count although both start disabled.
        if (w->focusPolicy() & Qt::TabFocus)
            order << w->objectName();
    }

    QCOMPARE(order, (QStringList{QStringLiteral("ColorRadioButton"), QStringLiteral("ImageRadioButton"),
                                 QStringLiteral("ImageNameEdit"), QStringLiteral("BgColor"), QStringLiteral("ViewBtn"),
                                 QStringLiteral("FontPanel")}));
}

void PreviewFormTest::shouldEnableViewExactlyWhileTheCodeBoxHoldsText()
{
    QVERIFY(!preview->ViewBtn->isEnabled());

    generate(QStringLiteral("Ab"));
    QVERIFY(preview->ViewBtn->isEnabled());

    window->codeBox->clear();
    QVERIFY(!preview->ViewBtn->isEnabled());
}

void PreviewFormTest::shouldEnableTheControlsOfTheBackgroundMode()
{
    showPreview();
    clickRadio(preview->ImageRadioButton);
    QVERIFY(!preview->BgColor->isEnabled());
    QVERIFY(preview->ImageNameEdit->isEnabled());
    QVERIFY(preview->btnOpenImage->isEnabled());

    clickRadio(preview->ColorRadioButton);
    QVERIFY(preview->BgColor->isEnabled());
    QVERIFY(!preview->ImageNameEdit->isEnabled());
    QVERIFY(!preview->btnOpenImage->isEnabled());
}

void PreviewFormTest::shouldTakeTheBackgroundColourFromTheSharedColourDialog()
{
    showPreview();
    generate(QStringLiteral("Ab"));
    QColor openedOn;
    bool done = false;
    // The handler is set before the double click because the dialog is modal. It reads the
    // dialog's colour first, since setCurrentColor() replaces it.
    fixture::onNextModal<QColorDialog>([&](QColorDialog* dialog) {
        openedOn = dialog->currentColor();
        dialog->setCurrentColor(QColor(10, 171, 0));
        dialog->accept();
    }, &done);

    QTest::mouseDClick(preview->BgColor, Qt::LeftButton);
    QTRY_VERIFY(done);
    QTest::mouseClick(preview->ViewBtn, Qt::LeftButton);

    QCOMPARE(openedOn, QColor(Qt::black));
    QCOMPARE(preview->BgColor->color(), ombrix::rgb(10, 171, 0));
    QCOMPARE(window->dlgColor->confirmed(), ombrix::rgb(10, 171, 0));
    // 10 is 0A, 171 is AB and 0 is 00, two digits each, hence #0AAB00.
    QCOMPARE(openedPage(), startPage("bgcolor=\"#0AAB00\">"));
}

void PreviewFormTest::shouldChooseAnExistingPictureThroughTheOpenDialog()
{
    QTemporaryDir pictures;
    const QString chosen = pictures.filePath(QStringLiteral("sky and sea.jpg"));
    for (const QString& name : {chosen, pictures.filePath(QStringLiteral("b.png")), pictures.filePath(QStringLiteral("c.txt")),
                                pictures.filePath(QStringLiteral("e.jpeg"))})
        QVERIFY(QFile(name).open(QIODevice::WriteOnly));
    showPreview();
    clickRadio(preview->ImageRadioButton);
    QFileDialog* shown = nullptr;
    QStringList allTypes, jpegOnly;
    bool done = false;
    // The handler only starts a chain of waits that runs on in the dialog's event loop. `dialog`,
    // `name` and the inner lambdas are captured by value because the handler's own variables are
    // gone when the timers fire; the test's variables are captured by reference. `done` is set by
    // the last step of the chain, not by onNextModal, hence the nullptr at the end.
    fixture::onNextModal<QFileDialog>([&](QFileDialog* dialog) {
        shown = dialog;
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const auto choose = [&, dialog, name] {
            jpegOnly = listedFiles(dialog);
            QTest::keyClicks(name, QStringLiteral("sky and sea.jpg"));
            QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open), Qt::LeftButton);
            // A dialog still open here would keep its modal loop, and with it the test, running.
            if (dialog->isVisible())
                dialog->reject();
            done = true;
        };
        const auto pickJpeg = [&, dialog, choose] {
            allTypes = listedFiles(dialog);
            // One step down goes from all types to JPEG. The list may follow only later, so the
            // next step waits until three names have become two.
            QTest::keyClick(dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")), Qt::Key_Down);
            whenReady([dialog] { return listedFiles(dialog).size() == 2; }, choose);
        };
        whenReady([name] { return name->hasFocus(); }, [&, dialog, name, pickJpeg] {
            QTest::keyClicks(name, pictures.path() + u'/');  // the user goes to the folder
            QTest::keyClick(name, Qt::Key_Return);
            // Three of the four files match the first filter. whenReady() goes on after its last
            // try as well, so a wrong list ends in a failed comparison and not in a hang.
            whenReady([dialog] { return listedFiles(dialog).size() == 3; }, pickJpeg);
        });
    }, nullptr);

    QTest::mouseClick(preview->btnOpenImage, Qt::LeftButton);

    QTRY_VERIFY(done);
    QCOMPARE(shown, preview->OpenDialog);
    QCOMPARE(shown->windowTitle(), QStringLiteral("Выбор фонового рисунка"));
    QCOMPARE(shown->fileMode(), QFileDialog::ExistingFile);
    QVERIFY(shown->isSizeGripEnabled());
    QCOMPARE(shown->nameFilters(),
             (QStringList{QStringLiteral("Все типы (*.jpg;*.jpeg;*.gif;*.png)"), QStringLiteral("JPEG (*.jpg; *.jpeg)"),
                          QStringLiteral("GIF (*.gif)"), QStringLiteral("PNG (*.png)")}));
    QCOMPARE(allTypes, (QStringList{QStringLiteral("b.png"), QStringLiteral("e.jpeg"), QStringLiteral("sky and sea.jpg")}));
    QCOMPARE(jpegOnly, (QStringList{QStringLiteral("e.jpeg"), QStringLiteral("sky and sea.jpg")}));
    QCOMPARE(preview->ImageNameEdit->text(), chosen);
}

void PreviewFormTest::shouldWriteANewPageAndOpenItOnEachPress()
{
    generate(QStringLiteral("Ab"));
    showPreview();

    QTest::mouseClick(preview->ViewBtn, Qt::LeftButton);
    QTest::mouseClick(preview->ViewBtn, Qt::LeftButton);

    QCOMPARE(shell.opened.size(), 2);
    QCOMPARE(preview->writtenPages.size(), 2);
    QVERIFY(preview->writtenPages[0] != preview->writtenPages[1]);
    for (int i = 0; i < 2; ++i) {
        const QFileInfo page(preview->writtenPages[i]);
        QCOMPARE(shell.opened[i], QUrl::fromLocalFile(page.filePath()).toEncoded());
        // pageFolderIn() gives the bare parent only when the page's folder has a run folder's name
        // and is open to its owner alone, so one comparison checks all three.
        QCOMPARE(pageFolderIn(page.filePath()), temp.path());
        QVERIFY2(QRegularExpression(QStringLiteral("^Omb[0-9A-F]+\\.htm$")).match(page.fileName()).hasMatch(),
                 qPrintable(page.fileName()));
        // Qt reports the owner's bits a second time as the current user's, so mode 0600 shows as
        // four flags.
        QCOMPARE(page.permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        QCOMPARE(readFile(page.filePath()), startPage());
    }
}

void PreviewFormTest::shouldOpenThePageByTheKeysOfAFocusedViewButton()
{
    generate(QStringLiteral("Ab"));
    showPreview();
    preview->ViewBtn->setFocus();

    QTest::keyClick(preview->ViewBtn, Qt::Key_Space);
    QTest::keyClick(preview->ViewBtn, Qt::Key_Return);
    QTest::keyClick(preview->ViewBtn, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(shell.opened.size(), 3);
    QTest::keyClick(preview->ViewBtn, Qt::Key_Return, Qt::ControlModifier);  // not a press
    // keyPress() sends no release, so the key stays down for the repeat event that follows: this
    // press makes the count 4 and the repeat adds nothing.
    QTest::keyPress(preview->ViewBtn, Qt::Key_Return);
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(preview->ViewBtn, &held);  // a held key presses once
    QCOMPARE(shell.opened.size(), 4);
}

void PreviewFormTest::shouldWriteThePicturePathUnchanged()
{
    generate(QStringLiteral("Ab"));
    showPreview();
    clickRadio(preview->ImageRadioButton);
    fixture::typeKeys(preview->ImageNameEdit, QStringLiteral("C:\\Мои рисунки\\sky.jpg"));

    QTest::mouseClick(preview->ViewBtn, Qt::LeftButton);

    QCOMPARE(openedPage(),
             startPage("background=\"file://C:\\\xCC\xEE\xE8 \xF0\xE8\xF1\xF3\xED\xEA\xE8\\sky.jpg\">"));
}

void PreviewFormTest::shouldWriteNothingForAnEmptyCodeBox()
{
    // Calls the handler directly, because the button is disabled while the code box is empty and
    // would swallow a click.
    preview->ViewBtnClick(preview->ViewBtn);

    QVERIFY(pages().isEmpty());
    QVERIFY(shell.opened.isEmpty());
    QVERIFY(preview->writtenPages.isEmpty());
}

// The main window deletes its preview while it is still whole: the pages go, and nothing
// of the main window has gone before the preview.
void PreviewFormTest::shouldGoFirstWhenTheMainWindowGoes()
{
    generate(QStringLiteral("Ab"));
    QTest::mouseClick(preview->ViewBtn, Qt::LeftButton);
    QCOMPARE(pages().size(), 1);
    // Without release() both the unique_ptr and the parent window would delete the preview.
    PreviewWindow* owned = preview.release();  // the main window's from here
    // A QPointer turns null when its widget is deleted, so the slot on `destroyed` can tell
    // whether the code box outlived the preview.
    const QPointer<QWidget> codeBox = window->codeBox;
    bool codeBoxThere = false;
    connect(owned, &QObject::destroyed, this, [&] { codeBoxThere = !codeBox.isNull(); });

    window.reset();

    QVERIFY(codeBoxThere);
    QCOMPARE(pages(), QStringList());
}

// Until its host hands it the code's lines and the colour dialog, a preview has nothing to
// page and no dialog to open.
void PreviewFormTest::shouldPageNothingAndOpenNoDialogBeforeItIsServed()
{
    // The main window holds code, so an empty result comes from the preview not having been passed
    // to setPreviewForm().
    generate(QStringLiteral("Ab"));
    PreviewWindow unserved(window.get());

    unserved.ViewBtnClick(unserved.ViewBtn);
    unserved.BgColorDblClick(unserved.BgColor);

    QCOMPARE(shell.opened.size(), 0);
    QCOMPARE(pages(), QStringList());
    QCOMPARE(unserved.BgColor->color(), ombrix::clWhite);
}

void PreviewFormTest::shouldDrawTheBrowserIconOnBothButtons()
{
    QCOMPARE(middleOf(preview->ViewBtn->icon()), qRgb(0, 0, 255));
    QCOMPARE(middleOf(window->btnPreview->icon()), qRgb(0, 0, 255));

    preview.reset();
    window.reset();
    // The windows go before the icon, as in closeWindows(). The new ones are built without another
    // startUp(), so there is no browser icon to draw and the middle pixel has to be transparent.
    DefBrowserIcon::shutDown();
    window = fixture::shownMainWindow();
    preview = std::make_unique<PreviewWindow>(window.get());
    window->setPreviewForm(preview.get());

    QCOMPARE(qAlpha(middleOf(preview->ViewBtn->icon())), 0);
    QCOMPARE(qAlpha(middleOf(window->btnPreview->icon())), 0);
    QCOMPARE(preview->ViewBtn->iconSize(), QSize(16, 16));
}

// The page carries the code box's bytes as the generator wrote them: a no-break space
// (code 160) is a letter of its own and stays byte A0.
void PreviewFormTest::shouldPageTheNoBreakSpaceAsByteA0()
{
    generate(QStringLiteral("a\u00A0b"));
    showPreview();

    QTest::mouseClick(preview->ViewBtn, Qt::LeftButton);

    // A plain space would be written as &nbsp; without a font tag. The literal can go on after
    // \xA0 because < is not a hex digit.
    QVERIFY(openedPage().contains("<font color=\"#7F7F7F\">\xA0</font>"));
}

// A pasted million letters go through the slider, the generator, the copy and the page.
void PreviewFormTest::shouldTakeAMillionLetterPasteThroughTheWholeChain()
{
    const QString words = QStringLiteral("Пример текста ");
    // The phrase has 14 characters: 1000000 / 14 is 71428, and one more repeat gives 1000006, cut
    // to a million. The cut falls after the first т of текста, which is why the code ends in
    // &nbsp; and that letter.
    const QString text = words.repeated(1000000 / words.size() + 1).left(1000000);
    QApplication::clipboard()->setText(text);
    window->edText->setFocus();

    window->edText->paste();

    QCOMPARE(window->edText->text(), text);
    QCOMPARE(window->MiddleColorPos->maximum(), 1000000);
    QCOMPARE(window->MiddleColorPos->value(), 500000);
    QTest::mouseClick(window->generateButton, Qt::LeftButton);
    QCOMPARE(window->codeBox->lineCount(), std::size_t{1000000});
    QTest::mouseClick(window->btnCopyHTML, Qt::LeftButton);
    const QString copied = QApplication::clipboard()->text();
    QVERIFY(copied.startsWith(QStringLiteral("<font color=\"#FFFFFF\">П</font><font color=\"#FFFFFF\">р</font>")));
    QVERIFY(copied.endsWith(QStringLiteral("&nbsp;<font color=\"#000000\">т</font>")));
    // The box holds one line per character, each ended by CR LF, so the copy is two million
    // shorter. Windows-1251 has one byte per character, which lets the byte count be compared with
    // QString's size.
    QCOMPARE(copied.size(), qsizetype(window->codeBox->code().size() - 2 * 1000000));  // no line ends
    showPreview();
    QTest::mouseClick(preview->ViewBtn, Qt::LeftButton);
    QVERIFY(openedPage().contains(ombrix::platform::toCp1251(copied)));
}

QTEST_MAIN(PreviewFormTest)
#include "preview_form_test.moc"
