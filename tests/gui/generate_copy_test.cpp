// SPDX-License-Identifier: MIT
// Generating the code, the code types and their shortcuts, and the copy to the clipboard.

#include "main_window_fixture.h"

#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/error_reporter.h"

#include <QClipboard>
#include <QTextBlock>
#include <QTextDocument>
#include <QMenu>
#include <QSignalSpy>

using fixture::shownMainWindow;
using fixture::typeText;
using ombrix::mainwindow::MainWindow;

namespace {

// A clipboard that another program holds.
class HeldClipboard final : public ombrix::platform::Clipboard {
public:
    // False is how a clipboard tells the copy that it could not be opened; nothing is thrown here.
    bool setText(QByteArray) override { return false; }
    bool setMimeData(std::unique_ptr<QMimeData>) override { return false; }
};

// A clipboard that keeps what it is given.
class RecordingClipboard final : public ombrix::platform::Clipboard {
public:
    std::string text;
    std::unique_ptr<QMimeData> data;
    bool setText(QByteArray given) override
    {
        // The bytes come in as UTF-8 and are kept in code page 1251, one byte for each character.
        // A no-break space, C2 A0 when it arrives, is a single A0 here.
        text = ombrix::platform::toStdString(ombrix::platform::toCp1251(QString::fromUtf8(given)));
        return true;
    }
    bool setMimeData(std::unique_ptr<QMimeData> given) override
    {
        // Takes over the data, so that a test can look into it after the copy has returned.
        data = std::move(given);
        return true;
    }
};

// One letter as a rich-text editor reads it back.
struct ReadLetter {
    QChar letter;
    QString colour;  // "#rrggbb", empty without one
    bool bold, italic, underline;
    bool operator==(const ReadLetter&) const = default;
};

// Lets QTextDocument parse the HTML, then walks its blocks and, in each, the fragments, which are
// runs of one format. Each letter gets the format of its run; the break between two blocks adds no
// entry.
QList<ReadLetter> readBack(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    QList<ReadLetter> letters;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            // A format without a colour has an empty brush, whose colour would still read as
            // black. Without this test a plain space would look the same as a letter coloured
            // "#000000".
            const QString colour = format.foreground().style() == Qt::NoBrush ? QString() : format.foreground().color().name();
            for (QChar c : fragment.fragment().text())
                letters.append({c, colour, format.fontWeight() >= QFont::Bold, format.fontItalic(), format.fontUnderline()});
        }
    }
    return letters;
}

// Counts the presses of Ctrl+H that reach a widget.
class CtrlHCounter final : public QObject {
public:
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Qt first sends a ShortcutOverride for a key and the KeyPress only if no shortcut takes
        // it. Counting KeyPress alone therefore counts the keys that were left to the widget.
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_H))
                ++presses;
        }
        // False lets the event go on, so the watched widget behaves as it would without the
        // counter.
        return false;
    }
};

// The code box keeps its lines in code page 1251; they are decoded here so that tests can compare
// them with ordinary QString literals.
QStringList codeLines(const MainWindow& window)
{
    QStringList lines;
    for (std::size_t i = 0; i < window.codeBox->lineCount(); ++i)
        lines.append(ombrix::platform::fromCp1251(window.codeBox->line(i)));
    return lines;
}

} // namespace

class GenerateCopyTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test and each row of a table, so no text, style button or
    // code type is carried over from one to the next.
    void init() { window = shownMainWindow(); }
    void cleanup()
    {
        window.reset();
        // The tests pass the address of a local clipboard and a sink that refers to local lists.
        // Both are taken out here and not in the tests, because a failed QCOMPARE returns early
        // and would skip lines at a test's end.
        ombrix::platform::setClipboard(nullptr);
        ombrix::platform::setErrorSink(nullptr);
    }

    void shouldWriteOneLinePerLetterOfACyrillicWord();
    void shouldReplaceTheCodeWhenGeneratingAgain();
    void shouldWriteTheCurrentCodeTypeWhicheverShortcutFires_data();
    void shouldWriteTheCurrentCodeTypeWhicheverShortcutFires();
    void shouldShowTheCodeTypeOnTheGenerateButton();
    void shouldOpenTheCodeTypeMenuTwoPixelsBelowItsButton();
    void shouldTakeTheShortcutFromTheTextBoxOnlyWhileEnabled();
    void shouldBlockTheShortcutsWhileAModalDialogIsOpen();
    void shouldEnableCopyAndStylesWhileTheCodeBoxHoldsText();
    void shouldCopyTheJoinedLinesInTheStyleTags_data();
    void shouldCopyTheJoinedLinesInTheStyleTags();
    void shouldWrapInTheTagsOfTheTypeCurrentAtTheCopy();
    void shouldReportAHeldClipboardAndChangeNothing();
    void shouldCopyTheNoBreakSpaceAsByteA0();
    void shouldCopyTheLettersInTheirColoursAsRichText_data();
    void shouldCopyTheLettersInTheirColoursAsRichText();

private:
    // Works for either code type, since both shortcuts write the current one. The text box needs
    // at least two characters first: with a single one the action is disabled and the key goes to
    // the box.
    void generate() { QTest::keyClick(window->edText, Qt::Key_H, Qt::ControlModifier); }
    void chooseBbCode() { window->bbCode->trigger(); }
    std::unique_ptr<MainWindow> window;
};

void GenerateCopyTest::shouldWriteOneLinePerLetterOfACyrillicWord()
{
    typeText(*window, QStringLiteral("Мир «я»"));

    QTest::mouseClick(window->generateButton, Qt::LeftButton);

    const QStringList lines = codeLines(*window);
    // Seven characters, counting the space and both quotation marks.
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines[0], QStringLiteral("<font color=\"#FFFFFF\">М</font>"));
    QCOMPARE(lines[3], QStringLiteral("&nbsp;"));
    // The colours run evenly from white to black over all seven places, and the space uses up its
    // place although its line has no colour. The fifth character gets 255 * (1 - 4/6) = 85, which
    // is 55 in hex; with the space left out it would be 66.
    QCOMPARE(lines[4], QStringLiteral("<font color=\"#555555\">&laquo;</font>"));
    QCOMPARE(lines[6], QStringLiteral("<font color=\"#000000\">&raquo;</font>"));
}

void GenerateCopyTest::shouldReplaceTheCodeWhenGeneratingAgain()
{
    typeText(*window, QStringLiteral("abc"));
    generate();
    // Has to be a copy: the second run writes into the same memory, and a reference would compare
    // the code with itself.
    const std::string first = window->codeBox->code();
    const char* memory = window->codeBox->code().data();

    generate();

    QCOMPARE(window->codeBox->code(), first);
    QCOMPARE(codeLines(*window).size(), 3);
    QCOMPARE(window->codeBox->code().data(), memory);  // written over the last code, not anew
}

void GenerateCopyTest::shouldWriteTheCurrentCodeTypeWhicheverShortcutFires_data()
{
    QTest::addColumn<bool>("bbCode");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("firstLine");
    const QString htmlLine = QStringLiteral("<font color=\"#FFFFFF\">a</font>");
    const QString bbLine = QStringLiteral("[color=#FFFFFF]a[/color]");
    // Both keys are tried with both types, so the rows show that the type decides what is written
    // and the key does not.
    QTest::newRow("HTML by Ctrl+H") << false << int(Qt::Key_H) << htmlLine;
    QTest::newRow("HTML by Ctrl+B") << false << int(Qt::Key_B) << htmlLine;
    QTest::newRow("BBCode by Ctrl+H") << true << int(Qt::Key_H) << bbLine;
    QTest::newRow("BBCode by Ctrl+B") << true << int(Qt::Key_B) << bbLine;
}

void GenerateCopyTest::shouldWriteTheCurrentCodeTypeWhicheverShortcutFires()
{
    QFETCH(bool, bbCode);
    QFETCH(int, key);
    QFETCH(QString, firstLine);
    typeText(*window, QStringLiteral("a b"));
    if (bbCode)
        chooseBbCode();

    QTest::keyClick(window->edText, Qt::Key(key), Qt::ControlModifier);

    // value() gives an empty string for a line that is missing, so a shortcut that wrote nothing
    // fails the comparison and does not index past the end.
    QCOMPARE(codeLines(*window).value(0), firstLine);
    QCOMPARE(codeLines(*window).value(1), QStringLiteral("&nbsp;"));
    // The shortcut neither typed a letter into the box nor deleted one.
    QCOMPARE(window->edText->text(), QStringLiteral("a b"));
}

void GenerateCopyTest::shouldShowTheCodeTypeOnTheGenerateButton()
{
    typeText(*window, QStringLiteral("ab"));
    // Taken while HTML is the current type, to show below that the picture changes with the type
    // and comes back with it.
    const QImage htmlPicture = window->generateButton->icon().pixmap(16, 16).toImage();

    chooseBbCode();
    QCOMPARE(window->generateButton->toolTip(), QStringLiteral("Сгенерировать BBCode (Ctrl+B)"));
    QVERIFY(window->generateButton->isEnabled());
    QVERIFY(window->bbCode->isChecked() && !window->HTML->isChecked());
    QCOMPARE(window->generateButton->icon().pixmap(16, 16).toImage(),
             window->imgBBCode->pixmap().copy(0, 0, 16, 16).toImage());
    QVERIFY(window->generateButton->icon().pixmap(16, 16).toImage() != htmlPicture);
    // The copy button's tip goes on naming HTML while BBCode is the current type.
    QCOMPARE(window->btnCopyHTML->toolTip(), QStringLiteral("Скопировать HTML в буфер"));

    window->HTML->trigger();
    QCOMPARE(window->generateButton->toolTip(), QStringLiteral("Сгенерировать HTML (Ctrl+H)"));
    QCOMPARE(window->generateButton->icon().pixmap(16, 16).toImage(), htmlPicture);

    window->HTML->trigger();  // choosing the current type again changes nothing
    QVERIFY(window->HTML->isChecked());
    QVERIFY(window->generateButton->isEnabled());
    // Counts how often the HTML action fires. Were the button linked to it a second time by the
    // changes of type above, one click would count 2.
    QSignalSpy generated(window->GenHTML, &QAction::triggered);
    QTest::mouseClick(window->generateButton, Qt::LeftButton);
    QCOMPARE(generated.count(), 1);  // the button is linked to one action only
}

void GenerateCopyTest::shouldOpenTheCodeTypeMenuTwoPixelsBelowItsButton()
{
    QTest::mouseClick(window->sbtnCodeType, Qt::LeftButton);

    QTRY_VERIFY(window->mnuCodeType->isVisible());
    // A menu is a window of its own and its position is in screen coordinates, so the button's
    // corner is mapped to the screen first.
    const QPoint buttonTop = window->sbtnCodeType->mapToGlobal(QPoint(0, 0));
    // The 24 pixels are counted from the button's top edge, so they hold the button's height as
    // well as the gap. A button of another height needs another number here.
    QCOMPARE(window->mnuCodeType->pos(), QPoint(buttonTop.x(), buttonTop.y() + 24));
    window->mnuCodeType->close();
}

void GenerateCopyTest::shouldTakeTheShortcutFromTheTextBoxOnlyWhileEnabled()
{
    CtrlHCounter counter;
    window->edText->installEventFilter(&counter);
    // One letter is too few for generating, so the action is disabled and its shortcut leaves the
    // key alone.
    typeText(*window, QStringLiteral("a"));

    QTest::keyClick(window->edText, Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(counter.presses, 1);  // disabled: the box gets the key
    QVERIFY(window->codeBox->isEmpty());

    // The second letter enables the action. The same keys now generate two lines, and the counter
    // stays at 1 because the box no longer sees them.
    QTest::keyClick(window->edText, Qt::Key_B);
    QTest::keyClick(window->edText, Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(counter.presses, 1);  // enabled: the action takes it
    QCOMPARE(codeLines(*window).size(), 2);
}

void GenerateCopyTest::shouldBlockTheShortcutsWhileAModalDialogIsOpen()
{
    typeText(*window, QStringLiteral("abc"));
    bool done = false;
    // Has to be set up before the double click, which opens the dialog and may not return until it
    // is closed. The keys go to the dialog itself, and reject() closes it without taking a colour.
    fixture::onNextModal<QColorDialog>([](QColorDialog* dialog) {
        QTest::keyClick(dialog, Qt::Key_H, Qt::ControlModifier);
        QTest::keyClick(dialog, Qt::Key_B, Qt::ControlModifier);
        dialog->reject();
    }, &done);

    QTest::mouseDClick(window->begColor, Qt::LeftButton);

    QTRY_VERIFY(done);
    // Three letters are enough to generate, so the empty box is due to the open dialog and not to
    // a disabled action. The same shortcut works right after it.
    QVERIFY(window->codeBox->isEmpty());
    generate();
    QCOMPARE(codeLines(*window).size(), 3);
}

void GenerateCopyTest::shouldEnableCopyAndStylesWhileTheCodeBoxHoldsText()
{
    typeText(*window, QStringLiteral("ab"));
    QVector<bool> enabledWhenChanged;
    // Notes the copy button's state at the moment of each change, since looking only after
    // generate() would miss a short time in which it is disabled.
    connect(window->codeBox, &ombrix::widgets::CodeView::textChanged, this,
            [&] { enabledWhenChanged.append(window->btnCopyHTML->isEnabled()); });
    generate();
    QVERIFY(window->btnCopyHTML->isEnabled());
    // Pressed only after the first run, because the style buttons are enabled only while there is
    // code.
    QTest::mouseClick(window->btnBld, Qt::LeftButton);
    QVERIFY(window->btnBld->isChecked());
    // Drops what the first run noted, when the box went from empty to full; the check below is
    // about the second run alone.
    enabledWhenChanged.clear();

    generate();

    QVERIFY(enabledWhenChanged.contains(false));  // emptied first, so disabled for a moment
    for (QToolButton* button : {window->btnCopyHTML, window->btnBld, window->btnItl, window->btnUndrl})
        QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
    // Being disabled for that moment must not release a style the user has pressed.
    QVERIFY(window->btnBld->isChecked());
}

void GenerateCopyTest::shouldCopyTheJoinedLinesInTheStyleTags_data()
{
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("close");
    QTest::newRow("no style") << false << false << false << QString() << QString();
    QTest::newRow("italic") << false << true << false << QStringLiteral("<i>") << QStringLiteral("</i>");
    // Underline is outermost and bold innermost, and the closing tags come in the reverse order,
    // so that the tags nest properly.
    QTest::newRow("all three") << true << true << true << QStringLiteral("<u><i><b>")
                               << QStringLiteral("</b></i></u>");
}

void GenerateCopyTest::shouldCopyTheJoinedLinesInTheStyleTags()
{
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    QFETCH(QString, open);
    QFETCH(QString, close);
    typeText(*window, QStringLiteral("Юг"));
    generate();
    // An empty name stands for a style that is off, and the loop passes over it.
    const QStringList buttons{bold ? QStringLiteral("btnBld") : QString(), italic ? QStringLiteral("btnItl") : QString(),
                              underline ? QStringLiteral("btnUndrl") : QString()};
    for (const QString& name : buttons) {
        if (!name.isEmpty())
            QTest::mouseClick(window->findChild<QToolButton*>(name), Qt::LeftButton);
    }

    QTest::mouseClick(window->btnCopyHTML, Qt::LeftButton);

    // The two lines are joined with nothing between them: a line break in the copied code would be
    // an extra character for whoever pastes it.
    QCOMPARE(QApplication::clipboard()->text(),
             open + QStringLiteral("<font color=\"#FFFFFF\">Ю</font><font color=\"#000000\">г</font>") + close);
}

void GenerateCopyTest::shouldWrapInTheTagsOfTheTypeCurrentAtTheCopy()
{
    typeText(*window, QStringLiteral("ab"));
    generate();
    // The type changes after the code was written. The letters keep their HTML tags and only the
    // style tag around them follows the new type, which gives the mixed text expected below.
    chooseBbCode();
    QTest::mouseClick(window->btnBld, Qt::LeftButton);

    QTest::mouseClick(window->btnCopyHTML, Qt::LeftButton);

    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("[b]<font color=\"#FFFFFF\">a</font><font color=\"#000000\">b</font>[/b]"));
    QVERIFY(window->codeBox->code().starts_with("<font"));

    window->HTML->trigger();  // and back: the copy takes HTML's tags again
    QTest::mouseClick(window->btnCopyHTML, Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("<b><font color=\"#FFFFFF\">a</font><font color=\"#000000\">b</font></b>"));
}

void GenerateCopyTest::shouldReportAHeldClipboardAndChangeNothing()
{
    // A known text on the real clipboard, to show afterwards that the failed copy did not clear or
    // replace it.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    typeText(*window, QStringLiteral("ab"));
    generate();
    const std::string code = window->codeBox->code();
    QTest::mouseClick(window->btnItl, Qt::LeftButton);
    HeldClipboard held;
    ombrix::platform::setClipboard(&held);
    QStringList reported;
    ombrix::platform::setErrorSink([&](const QString& text) { reported.append(text); });

    QTest::mouseClick(window->btnCopyHTML, Qt::LeftButton);

    // The failure is reported once, through the sink. The checks after it show that the clipboard,
    // the code and the pressed style are as before, so the user can simply try again.
    QCOMPARE(reported, QStringList{QStringLiteral("Cannot open clipboard.")});
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    QCOMPARE(window->codeBox->code(), code);
    QVERIFY(window->btnItl->isChecked());
    QVERIFY(!window->btnBld->isChecked());
}

void GenerateCopyTest::shouldCopyTheNoBreakSpaceAsByteA0()
{
    // An ordinary space becomes "&nbsp;" without a colour, but the no-break space is treated as a
    // letter: it has its own tag, with the middle colour of three, 255 / 2 cut down to 127, or 7F.
    typeText(*window, QStringLiteral("a\u00A0b"));
    generate();
    RecordingClipboard recording;
    ombrix::platform::setClipboard(&recording);

    QTest::mouseClick(window->btnCopyHTML, Qt::LeftButton);

    // The expected bytes are in code page 1251, as the recording clipboard keeps them. The escape
    // \xA0 ends at "<", which is no hex digit; a letter from a to f right after it would be read
    // as part of the number.
    QCOMPARE(recording.text, std::string("<font color=\"#FFFFFF\">a</font><font color=\"#7F7F7F\">\xA0</font>"
                                         "<font color=\"#000000\">b</font>"));
}

void GenerateCopyTest::shouldCopyTheLettersInTheirColoursAsRichText_data()
{
    QTest::addColumn<bool>("bbCode");
    QTest::addColumn<QStringList>("styleButtons");
    QTest::newRow("HTML, bold and underline") << false << QStringList{QStringLiteral("btnBld"), QStringLiteral("btnUndrl")};
    QTest::newRow("BBCode, italic") << true << QStringList{QStringLiteral("btnItl")};
}

void GenerateCopyTest::shouldCopyTheLettersInTheirColoursAsRichText()
{
    QFETCH(bool, bbCode);
    QFETCH(QStringList, styleButtons);
    QVERIFY(!window->CopyAsColouredText->isEnabled());  // nothing to copy yet
    if (bbCode)
        chooseBbCode();
    // Chosen for its hard cases: a letter outside ASCII, a space, and "<b", which an HTML reader
    // would take for the start of a tag if the "<" were not escaped.
    typeText(*window, QStringLiteral("Ю <b"));
    generate();
    for (const QString& name : styleButtons)
        QTest::mouseClick(window->findChild<QToolButton*>(name), Qt::LeftButton);
    RecordingClipboard recording;
    ombrix::platform::setClipboard(&recording);
    QMenu* menu = window->codeBox->contextMenu();
    // The third item of the menu. value() gives null when there are fewer, and the check below
    // then fails in place of a crash; the item's text is compared too, in case the order changes.
    QAction* item = menu->actions().value(2);
    QVERIFY(item != nullptr);
    QCOMPARE(item->text(), QStringLiteral("Копировать как цветной текст"));
    QVERIFY(item->isEnabled());

    item->trigger();

    QVERIFY(recording.data != nullptr);
    QVERIFY(recording.text.empty());  // the copy button's text is not touched
    // The data also carries the plain text, without tags, for programs that take no rich text.
    QCOMPARE(recording.data->text(), QStringLiteral("Ю <b"));
    const bool b = styleButtons.contains(QStringLiteral("btnBld"));
    const bool i = styleButtons.contains(QStringLiteral("btnItl"));
    const bool u = styleButtons.contains(QStringLiteral("btnUndrl"));
    // Four places give the steps 255, 170, 85 and 0. The space uses up the second without showing
    // a colour, so "<" gets 85, or 55 in hex. The styles apply to the space as well. The colours
    // are in lower case because QColor::name() writes them so.
    const QList<ReadLetter> expected{{u'Ю', QStringLiteral("#ffffff"), b, i, u},
                                     {u' ', QString(), b, i, u},
                                     {u'<', QStringLiteral("#555555"), b, i, u},
                                     {u'b', QStringLiteral("#000000"), b, i, u}};
    const QList<ReadLetter> letters = readBack(recording.data->html());
    // Compared before the loop, which reads both lists with one index and would otherwise run past
    // the end of the shorter one.
    QCOMPARE(letters.size(), expected.size());
    for (qsizetype at = 0; at < expected.size(); ++at)
        QVERIFY2(letters[at] == expected[at], qPrintable(QStringLiteral("letter %1: '%2' %3").arg(at).arg(letters[at].letter).arg(letters[at].colour)));
}

QTEST_MAIN(GenerateCopyTest)
#include "generate_copy_test.moc"
