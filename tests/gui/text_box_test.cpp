// SPDX-License-Identifier: MIT
// The text box as a user, an input method and an assistive technology work it: keys, mouse,
// undo, the clipboard and drops (refusing what the code page lacks), the context menu in
// Russian, a million letters, and every way of setting its text running the change handler.

#include "main_window_fixture.h"

#include "widgets/form.h"
#include "widgets/text_box.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QTextCharFormat>
#include <QTimer>
#include <QTranslator>

#include <functional>
#include <memory>

using fixture::shownMainWindow;
using ombrix::widgets::TextBox;

namespace {

using AccessibleEdit = std::function<void(QAccessibleInterface*)>;

// A shown window in the program's font holding one focused text box at the main window's place.
struct BoxWindow {
    QWidget window;
    // A child of `window`, which deletes it; it must not be used after the BoxWindow is gone.
    TextBox* box;
    explicit BoxWindow(const QString& text = {})
    {
        window.setFont(ombrix::widgets::formFont());
        window.resize(229, 60);
        box = ombrix::widgets::named(new TextBox(&window), "edText", QRect(6, 16, 216, 21));
        // Leaves the caret at the end of the text and nothing to undo. The key rows start from
        // there: "Delete" on "ab" changes nothing.
        box->setText(text);
        window.show();
        // QVERIFY would only return from the constructor and let the test go on with a window that
        // is not on the screen.
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("the window was never exposed");
        window.activateWindow();
        // Takes effect once the window is active, which can be later than this call; a test that
        // depends on the focus waits for it.
        box->setFocus();
    }
};

// Runs keys on `widget`: items split by '|'; "'text" types the text, "dead" a dead key, any
// other item is a key sequence such as "Shift+Home".
void pressKeys(QWidget* widget, const QString& keys)
{
    // Empty items are skipped, so an empty string presses nothing. A '|' cannot be typed this way,
    // since it always splits.
    for (const QString& item : keys.split(u'|', Qt::SkipEmptyParts)) {
        if (item.startsWith(u'\''))
            fixture::typeKeys(widget, item.mid(1));
        else if (item == QLatin1String("dead"))
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_Dead_Diaeresis, QString(), Qt::NoModifier);
        else {
            // PortableText reads the English key names whatever translator is installed. Only the
            // first combination is taken, so a sequence of several strokes has to be split by '|'.
            const QKeyCombination key = QKeySequence::fromString(item, QKeySequence::PortableText)[0];
            QTest::keyClick(widget, key.key(), key.keyboardModifiers());
        }
    }
}

// Delivers the event straight to the widget and returns when it has been handled. `buttons` is
// what is held after the event: the left button for a press or a drag, none for a release.
void sendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = {})
{
    // Qt's convention: a move is caused by no button, and the one held down shows in `buttons`
    // alone.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

// The left edge of letter `offset`, halfway down the line.
QPoint letterEdge(const TextBox& box, std::size_t offset)
{
    const QRect letter = box.characterRect(offset);
    // A click here puts the caret before the letter: at the edge of letter 2 the caret position
    // becomes 2.
    return {letter.left(), letter.center().y()};
}

// Separators become "-", so that comparing two lists compares the grouping of the items as well as
// their words and order.
QStringList menuTexts(QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Finds the item by its object name, which does not depend on the language. The result is null
// when there is no such item, and the callers use it unchecked.
QAction* menuItem(QMenu* menu, const char* name) { return menu->findChild<QAction*>(QLatin1String(name)); }

} // namespace

// Lets the function type be a column of test data. The macro specialises a Qt template, so it has
// to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(AccessibleEdit)

class TextBoxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void keysEditAndSelect_data();
    void keysEditAndSelect();
    void platformLineKeysCutTheLine();
    void mouseSelects();
    void undoAndRedoFollowTheSteps();
    void historyStaysWithinItsBudget();
    void randomEditsUndoToTheStartAndRedoToTheEnd();
    void pasteAndDropKeepOnlyWhatTheCodePageHolds();
    void wordsAreBoundedAsInALineEdit();
    void dragsSelectAsInALineEdit();
    void platformKeysDoAsInALineEdit();
    void inputMethodCommitsUndoAsOneRun();
    void pasteOverASelectionAfterCommitsAsInALineEdit();
    void clickWhileComposingCommitsWhereTyped();
    void selectionsFillTheSelectionClipboard();
    void contextMenuHasQtsRussianItems();
    void inputMethodComposesAtTheCaret();
    void caretBlinksWithoutRepaintingTheLine();
    void looksLikeQtsLineEdit();
    void millionLetterPasteEditsAndScrolls();
    void accessibleEditsRunTheChangeHandler_data();
    void accessibleEditsRunTheChangeHandler();

private:
    // Installing a translator hands over only its address, so it is a member and lives as long as
    // the tests that need its words.
    QTranslator russian_;
};

void TextBoxTest::initTestCase()
{
    // Qt's own Russian words, as the program loads them at start-up.
    QVERIFY(russian_.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&russian_);
}

void TextBoxTest::keysEditAndSelect_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    // The end of the selection that stays put, while `cursor` is the end that moves. Both are
    // equal when nothing is selected.
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("cursor");
    QTest::newRow("typing") << "" << "'Жук" << "Жук" << 3 << 3;
    QTest::newRow("home, then type") << "Жук" << "Home|'x" << "xЖук" << 1 << 1;
    // From 4 the caret goes to 2; Backspace takes "b" and leaves it at 1, then Delete takes "c".
    QTest::newRow("backspace and delete") << "abcd" << "Left|Left|Backspace|Delete" << "ad" << 1 << 1;
    QTest::newRow("delete at the end") << "ab" << "Delete" << "ab" << 2 << 2;
    // Left puts the caret at 2 and Shift+Home moves it to 0, so the anchor 2 is greater than the
    // cursor.
    QTest::newRow("shift+home selects") << "abc" << "Left|Shift+Home" << "abc" << 2 << 0;
    QTest::newRow("typing replaces the selection") << "abc" << "Shift+Left|Shift+Left|'Ж" << "aЖ" << 2 << 2;
    // The selection runs from 4 back to 2, and Left only drops it: the caret stays at 2 and does
    // not go on to 1.
    QTest::newRow("left leaves a selection at its start") << "abcd" << "Shift+Left|Shift+Left|Left" << "abcd" << 2 << 2;
    QTest::newRow("right leaves it at its end") << "abcd" << "Home|Shift+Right|Shift+Right|Right" << "abcd" << 2 << 2;
    QTest::newRow("shift+right stops at the end") << "ab" << "Shift+Right" << "ab" << 2 << 2;
    // The words start at 0, 5 and 9, and the caret goes from 12 to 9 and then to 5.
    QTest::newRow("ctrl+left by words") << "один два три" << "Ctrl+Left|Ctrl+Left" << "один два три" << 5 << 5;
    QTest::newRow("ctrl+right to the next word") << "один два три" << "Home|Ctrl+Right" << "один два три" << 5 << 5;
    QTest::newRow("ctrl+shift+left selects a word") << "один два" << "Ctrl+Shift+Left" << "один два" << 8 << 5;
    // Deleting backwards leaves the blank before the word, while the next row, deleting forwards,
    // takes the blank after it too.
    QTest::newRow("ctrl+backspace deletes a word") << "один два" << "Ctrl+Backspace" << "один " << 5 << 5;
    QTest::newRow("ctrl+delete deletes to the next word") << "один два" << "Home|Ctrl+Delete" << "два" << 0 << 0;
    // The comma at 1 stops the caret, and the blank after it is passed over: 0, then 1, then 3.
    QTest::newRow("signs are a word of their own") << "a, b" << "Home|Ctrl+Right|Ctrl+Right" << "a, b" << 3 << 3;
    QTest::newRow("ctrl+a and delete") << "abc" << "Ctrl+A|Delete" << "" << 0 << 0;
    QTest::newRow("ctrl+a selects all") << "abc" << "Home|Ctrl+A" << "abc" << 0 << 3;
    // The letter is not in Windows-1251. The selection has to survive it, so the box may not
    // delete the selected text before it knows that something will replace it.
    QTest::newRow("a refused letter keeps the selection") << "abc" << "Shift+Left|'中" << "abc" << 3 << 2;
    // The dead key alone adds nothing, and the letter after it arrives whole and once.
    QTest::newRow("a dead key, then its letter") << "a" << "dead|'ё" << "aё" << 2 << 2;
}

void TextBoxTest::keysEditAndSelect()
{
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, cursor);
    BoxWindow shown(start);
    // Created after the starting text is set, so that it counts what the keys do and nothing else.
    QSignalSpy changes(shown.box, &TextBox::changedByUser);
    pressKeys(shown.box, keys);
    QCOMPARE(shown.box->text(), text);
    QCOMPARE(shown.box->cursorPosition(), std::size_t(cursor));
    // Gives the end of the selection where the caret is not. Without a selection both ends are the
    // caret, and so is this.
    const std::size_t other = shown.box->cursorPosition() == shown.box->selectionStart() ? shown.box->selectionEnd()
                                                                                         : shown.box->selectionStart();
    QCOMPARE(other, std::size_t(anchor));
    QCOMPARE(changes.isEmpty(), text == start);  // every change, and only a change, is reported
}

// Where the platform binds keys to cutting the line (Ctrl+K and Ctrl+U on X11), they cut.
void TextBoxTest::platformLineKeysCutTheLine()
{
    const struct {
        QKeySequence::StandardKey key;
        QString left, cut;
    } cases[] = {{QKeySequence::DeleteEndOfLine, QStringLiteral("ab"), QStringLiteral("c d")},
                 {QKeySequence::DeleteCompleteLine, QString(), QStringLiteral("abc d")}};
    int bound = 0;
    for (const auto& [key, left, cut] : cases) {
        const QList<QKeySequence> bindings = QKeySequence::keyBindings(key);
        if (bindings.isEmpty())
            continue;
        ++bound;
        BoxWindow shown(QStringLiteral("abc d"));
        shown.box->setCursorPosition(2);
        QTest::keySequence(shown.box, bindings.first());
        QCOMPARE(shown.box->text(), left);
        QCOMPARE(QApplication::clipboard()->text(), cut);
    }
    if (bound == 0)
        QSKIP("the platform binds no key to cutting the line");
}

void TextBoxTest::mouseSelects()
{
    BoxWindow shown(QStringLiteral("один два три"));
    TextBox* box = shown.box;
    QTest::mouseClick(box, Qt::LeftButton, {}, letterEdge(*box, 2));
    QCOMPARE(box->cursorPosition(), std::size_t{2});
    QVERIFY(!box->hasSelectedText());

    // A drag from letter 1 to letter 4, then a shift+click that extends it to letter 7.
    sendMouse(box, QEvent::MouseButtonPress, letterEdge(*box, 1), Qt::LeftButton);
    sendMouse(box, QEvent::MouseMove, letterEdge(*box, 4), Qt::LeftButton);
    sendMouse(box, QEvent::MouseButtonRelease, letterEdge(*box, 4), Qt::NoButton);
    QCOMPARE(box->selectedText(), QStringLiteral("дин"));
    QTest::mouseClick(box, Qt::LeftButton, Qt::ShiftModifier, letterEdge(*box, 7));
    QCOMPARE(box->selectedText(), QStringLiteral("дин дв"));

    // A click in the selection without a drag puts the caret there.
    QTest::mouseClick(box, Qt::LeftButton, {}, letterEdge(*box, 3));
    QVERIFY(!box->hasSelectedText());
    QCOMPARE(box->cursorPosition(), std::size_t{3});

    QTest::mouseDClick(box, Qt::LeftButton, {}, box->characterRect(6).center());
    QCOMPARE(box->selectedText(), QStringLiteral("два"));
    QTest::mouseDClick(box, Qt::LeftButton, {}, box->characterRect(4).center());
    QTest::mousePress(box, Qt::LeftButton, {}, box->characterRect(4).center());  // a third click
    QCOMPARE(box->selectedText(), box->text());
}

void TextBoxTest::undoAndRedoFollowTheSteps()
{
    BoxWindow shown;
    TextBox* box = shown.box;
    // Gives "abc", "abXc", "abc" and then "ac". This makes three steps to undo: the first typing,
    // the "X", and both deletions together.
    pressKeys(box, QStringLiteral("'abc|Left|'X|Backspace|Backspace"));  // typing merges until the caret moves
    QCOMPARE(box->text(), QStringLiteral("ac"));
    QSignalSpy changes(box, &TextBox::changedByUser);
    // The first undo brings back both letters at once, because Backspaces in a row merge like
    // typed letters do.
    const QString back[] = {QStringLiteral("abXc"), QStringLiteral("abc"), QString()};
    for (const QString& text : back) {
        pressKeys(box, QStringLiteral("Ctrl+Z"));
        QCOMPARE(box->text(), text);
    }
    QVERIFY(!box->isUndoAvailable());
    // Undo counts as a change by the user: one report for each of the three steps, none for the
    // typing before the spy.
    QCOMPARE(changes.size(), 3);
    // Both shortcuts redo. Two of the three steps come back, which leaves the deletions still to
    // be redone.
    pressKeys(box, QStringLiteral("Ctrl+Y|Ctrl+Shift+Z"));
    QCOMPARE(box->text(), QStringLiteral("abXc"));
    QCOMPARE(box->cursorPosition(), std::size_t{3});

    // Undo brings the selection back; a new edit drops what could be redone.
    pressKeys(box, QStringLiteral("Shift+Home|'q|Ctrl+Z"));
    QCOMPARE(box->text(), QStringLiteral("abXc"));
    // Shift+Home selected "abX" and the "q" replaced it, giving "qc"; one undo restores the
    // letters and their selection.
    QCOMPARE(box->selectedText(), QStringLiteral("abX"));
    pressKeys(box, QStringLiteral("End|'z"));
    // The "z" drops two steps that could have been redone: the "q" and, from before it, the
    // deletions.
    QVERIFY(!box->isRedoAvailable());
    QCOMPARE(box->text(), QStringLiteral("abXcz"));
}

void TextBoxTest::historyStaysWithinItsBudget()
{
    ombrix::textmodel::EditHistory history(1000);
    std::string text;
    for (int step = 0; step < 50; ++step) {
        const std::string pasted(300, static_cast<char>('a' + step % 26));
        history.record({0, text, pasted, 0, text.size(), ombrix::textmodel::TextEdit::Kind::Other}, false);
        text = pasted;
    }
    QVERIFY(history.bytes() <= 1000);
    QVERIFY(history.steps() >= 1);
    // The newest steps undo, in order, back to what they replaced.
    const ombrix::textmodel::TextEdit& last = history.undo();
    QCOMPARE(last.inserted, std::string(300, static_cast<char>('a' + 49 % 26)));
    QCOMPARE(last.removed, std::string(300, static_cast<char>('a' + 48 % 26)));

    // A single step above the budget stays, so that the last edit can always be undone.
    ombrix::textmodel::EditHistory small(10);
    small.record({0, {}, std::string(100, 'x'), 0, 0, ombrix::textmodel::TextEdit::Kind::Other}, false);
    QVERIFY(small.canUndo());
    QCOMPARE(small.undo().inserted.size(), std::size_t{100});

    // The box's own: a dozen pastes of a million letters over each other drop the oldest
    // steps, and the last ones still undo.
    BoxWindow shown;
    const QString texts[] = {QString(1000000, u'а'), QString(1000000, u'б')};
    for (int paste = 0; paste < 12; ++paste) {
        QApplication::clipboard()->setText(texts[paste % 2]);
        shown.box->selectAll();
        shown.box->paste();
    }
    QVERIFY(shown.box->history().bytes() <= shown.box->history().budget());
    QVERIFY(shown.box->history().steps() < 12);
    for (const QString& before : {texts[0], texts[1], texts[0]}) {
        shown.box->undo();
        QCOMPARE(shown.box->text(), before);
    }
}

// Seeded random edits by keys, typing, pastes, input methods, mouse, assistive technology and
// resizes: the caret stays in the text, and undoing every step gives the starting text back,
// redoing every step the last one.
void TextBoxTest::randomEditsUndoToTheStartAndRedoToTheEnd()
{
    // Mixes letters of both scripts, blanks and signs with a letter the code page lacks, and with
    // a soft hyphen and a no-break space, which it has.
    const QString alphabet = QStringLiteral("ab Жж,.中€\u00AD\u00A0");
    const char* const keys[] = {"Backspace|Backspace|Backspace", "Delete|Delete", "Ctrl+Backspace", "Ctrl+Delete", "Left", "Shift+Right", "Ctrl+Left",
                                "Ctrl+Shift+Right", "Home", "Shift+End", "Ctrl+A", "Ctrl+Z", "Ctrl+Y", "Ctrl+X", "Ctrl+V"};
    // Fixed seeds start the same number sequences on every run, so that a failure can be repeated.
    for (quint32 seed = 1; seed <= 10; ++seed) {
        BoxWindow shown(QStringLiteral("начало"));
        TextBox* box = shown.box;
        QRandomGenerator random(seed);
        // Gives 0 to `most` letters. bounded() excludes its limit, hence the 1 added; empty
        // strings are wanted too, as empty commits and an empty clipboard.
        const auto letters = [&](int most) {
            QString text;
            for (int i = random.bounded(most + 1); i > 0; --i)
                text += alphabet.at(random.bounded(alphabet.size()));
            return text;
        };
        for (int step = 0; step < 300; ++step) {
            switch (random.bounded(7)) {
            case 0:
                pressKeys(box, QString::fromLatin1(keys[random.bounded(int(std::size(keys)))]));
                break;
            case 1:
                fixture::typeKeys(box, letters(3));
                break;
            case 2:
                // Only fills the clipboard. The text gets into the box when a later step draws
                // "Ctrl+V".
                QApplication::clipboard()->setText(letters(300));
                break;
            case 3: {
                QInputMethodEvent composing(letters(2), {});
                // The replaced range starts 3 letters before to 3 after the caret and is 0 to 2
                // long, so it can reach beyond either end of the text.
                composing.setCommitString(letters(2), random.bounded(7) - 3, random.bounded(3));
                QApplication::sendEvent(box, &composing);
                break;
            }
            case 4: {
                // With Shift, a press in the selection extends it instead of starting a drag,
                // which would wait for the mouse.
                const QPoint at(random.bounded(240) - 10, 10);
                const bool extend = box->hasSelectedText() || random.bounded(2) == 0;
                sendMouse(box, QEvent::MouseButtonPress, at, Qt::LeftButton, extend ? Qt::ShiftModifier : Qt::NoModifier);
                sendMouse(box, QEvent::MouseMove, QPoint(random.bounded(260) - 20, 10), Qt::LeftButton);
                sendMouse(box, QEvent::MouseButtonRelease, at, Qt::NoButton);
                break;
            }
            case 5:
                // Both offsets run from -5 to 24: negative, beyond the end, or with the start
                // after the end.
                QAccessible::queryAccessibleInterface(box)->editableTextInterface()->replaceText(
                    random.bounded(30) - 5, random.bounded(30) - 5, letters(2));
                break;
            case 6:
                // Widths from 0 to 29 leave hardly any room for letters, or none, which tries the
                // scrolling at its limits.
                box->resize(random.bounded(2) ? 216 : random.bounded(30), 21);
                break;
            }
            // The code page has one byte for each letter, so the byte count is the last valid
            // offset. The caret is one end of the selection and so is bounded by this too.
            QVERIFY(box->selectionEnd() <= box->cp1251().size());
        }
        // An empty event ends a composition that the last steps may have left open, before the
        // text is compared and undone.
        QInputMethodEvent done;
        QApplication::sendEvent(box, &done);
        const QString last = box->text();
        // Reaches the start only if no step was dropped from the history; short edits, with pastes
        // of at most 300 letters, keep it small.
        while (box->isUndoAvailable())
            box->undo();
        QCOMPARE(box->text(), QStringLiteral("начало"));
        while (box->isRedoAvailable())
            box->redo();
        QCOMPARE(box->text(), last);
    }
}

void TextBoxTest::pasteAndDropKeepOnlyWhatTheCodePageHolds()
{
    BoxWindow shown(QStringLiteral("Жук"));
    TextBox* box = shown.box;
    QApplication::clipboard()->setText(QStringLiteral("a中€\nb"));
    pressKeys(box, QStringLiteral("Ctrl+V"));
    // The Chinese letter and the line break are left out and the euro sign, which Windows-1251
    // has, stays.
    QCOMPARE(box->text(), QStringLiteral("Жукa€b"));

    // Nothing the code page holds: the text and the selection stay, and no edit is reported.
    QSignalSpy changes(box, &TextBox::changedByUser);
    // With letters selected, a paste that deleted them before looking at the clipboard would lose
    // them.
    box->select(0, 3);
    QApplication::clipboard()->setText(QStringLiteral("中文"));
    box->paste();
    QCOMPARE(box->text(), QStringLiteral("Жукa€b"));
    QCOMPARE(box->selectedText(), QStringLiteral("Жук"));
    QVERIFY(changes.isEmpty());

    // Plays a drag from outside: an enter, then the drop at the edge of letter `at`. Returns
    // whether the box took the drop, which tells a moving source if it may delete its own text.
    const auto drop = [&](const QString& text, std::size_t at) {
        // The events only point to the data, so it has to outlive both of them.
        QMimeData data;
        data.setText(text);
        const QPoint point = letterEdge(*box, at);
        QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(box, &enter);
        QDropEvent dropped(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(box, &dropped);
        return dropped.isAccepted();
    };
    QVERIFY(drop(QStringLiteral("中-中"), 1));
    QCOMPARE(box->text(), QStringLiteral("Ж-укa€b"));
    // What was dropped is left selected, without the letters that were refused.
    QCOMPARE(box->selectedText(), QStringLiteral("-"));
    QVERIFY(!drop(QStringLiteral("中"), 1));  // refused, so that a moving source keeps it
    QCOMPARE(box->text(), QStringLiteral("Ж-укa€b"));

    box->select(1, 2);
    pressKeys(box, QStringLiteral("Ctrl+X"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("-"));
    QCOMPARE(box->text(), QStringLiteral("Жукa€b"));
    box->select(0, 2);
    // End drops the selection first; otherwise the paste would replace "Жу" by itself and show
    // nothing.
    pressKeys(box, QStringLiteral("Ctrl+C|End|Ctrl+V"));
    QCOMPARE(box->text(), QStringLiteral("Жукa€bЖу"));
}

// A text box beside a line edit of Qt's with the same text, font and size: what a user does to
// one is done to the other, and the two must agree.
// The line edit stands in a window of its own, so that the focus going to one never takes the
// other's selection.
struct BesideLineEdit {
    BoxWindow shown;
    QWidget referenceWindow;
    QLineEdit* reference;
    explicit BesideLineEdit(const QString& text) : shown(text)
    {
        referenceWindow.setFont(shown.window.font());
        referenceWindow.resize(shown.window.size());
        reference = new QLineEdit(text, &referenceWindow);
        reference->setGeometry(shown.box->geometry());
        referenceWindow.show();
        shown.window.activateWindow();
        shown.box->setFocus();
    }
    // Keys to each in turn; the line edit's state is kept as it was after them.
    void press(const QString& keys)
    {
        pressKeys(reference, keys);
        referenceAfterKeys = referenceState();
        pressKeys(shown.box, keys);
    }
    QString referenceAfterKeys;
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        sendMouse(reference, type, at, buttons);
        sendMouse(shown.box, type, at, buttons);
        QCoreApplication::processEvents();  // the line edit scrolls as it paints
    }
    void setCursor(int at)
    {
        reference->setCursorPosition(at);
        shown.box->setCursorPosition(std::size_t(at));
    }
    // Both as "text|anchor|cursor".
    QString boxState() const
    {
        const TextBox* box = shown.box;
        const std::size_t anchor = box->cursorPosition() == box->selectionStart() ? box->selectionEnd() : box->selectionStart();
        return QStringLiteral("%1|%2|%3").arg(shortened(box->text())).arg(anchor).arg(box->cursorPosition());
    }
    QString referenceState() const
    {
        const int start = reference->selectionStart() < 0 ? reference->cursorPosition() : reference->selectionStart();
        const int end = start + int(reference->selectedText().size());
        const int anchor = reference->cursorPosition() == start ? end : start;
        return QStringLiteral("%1|%2|%3").arg(shortened(reference->text())).arg(anchor).arg(reference->cursorPosition());
    }
    static QString shortened(const QString& text) { return text.size() < 30 ? text : QString::number(text.size()); }
};

// Ctrl+arrows, Ctrl+Backspace and Ctrl+Delete from every place, and a double-click on every
// letter, treat typographic signs as Qt's line edit does: as parts of words.
void TextBoxTest::wordsAreBoundedAsInALineEdit()
{
    const QString text = QStringLiteral("один—два «кавычки» № 5, €10 © … – a,b");
    BesideLineEdit both(text);
    for (const char* keys : {"Ctrl+Right", "Ctrl+Left", "Ctrl+Shift+Right", "Ctrl+Backspace", "Ctrl+Delete"}) {
        for (int at = 0; at <= text.size(); ++at) {
            both.reference->setText(text);
            both.shown.box->setText(text);
            both.setCursor(at);
            both.press(QString::fromLatin1(keys));
            QVERIFY2(both.boxState() == both.referenceAfterKeys, qPrintable(QStringLiteral("%1 from %2: %3, a line edit %4")
                     .arg(QString::fromLatin1(keys)).arg(at).arg(both.boxState(), both.referenceAfterKeys)));
        }
    }
    both.reference->setText(text);
    both.shown.box->setText(text);
    for (int at = 0; at < text.size(); ++at) {
        const QPoint point = both.shown.box->characterRect(std::size_t(at)).center();
        QTest::mouseDClick(both.reference, Qt::LeftButton, {}, point);
        const QString expected = both.reference->selectedText();
        QTest::mouseDClick(both.shown.box, Qt::LeftButton, {}, point);
        QCOMPARE(both.shown.box->selectedText(), expected);
    }
}

// A press in the selection and a drag select anew, as in Qt's line edit (whose dragging of
// text is off); and a drag held past the edge reaches as far as the line edit's.
void TextBoxTest::dragsSelectAsInALineEdit()
{
    BesideLineEdit both(QStringLiteral("Жук и жаба и пример текста ").repeated(8));
    both.setCursor(0);  // both scrolled to the start
    QCoreApplication::processEvents();
    both.shown.box->select(2, 12);
    both.reference->setSelection(2, 10);
    const QPoint from = both.shown.box->characterRect(6).center();
    both.mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
    both.mouse(QEvent::MouseMove, from + QPoint(30, 0), Qt::LeftButton);
    QCOMPARE(both.boxState(), both.referenceState());
    // Past an edge, each move reaches as far as the line edit's, within the two letters that
    // their scrolls (whole pixels in the line edit) may round apart; both arrive at the ends.
    const auto sameReach = [&] {
        const int caret = int(both.shown.box->cursorPosition());
        return std::abs(caret - both.reference->cursorPosition()) <= 2 && both.shown.box->selectionStart() <= 6;
    };
    for (int step = 1; step <= 30; ++step) {
        both.mouse(QEvent::MouseMove, QPoint(216 + 25 * step, 10), Qt::LeftButton);
        QVERIFY2(sameReach(), qPrintable(both.boxState() + QStringLiteral(" against ") + both.referenceState()));
    }
    QCOMPARE(both.boxState(), both.referenceState());
    for (int step = 1; step <= 30; ++step) {
        both.mouse(QEvent::MouseMove, QPoint(-20 * step, 10), Qt::LeftButton);
        QVERIFY2(sameReach(), qPrintable(both.boxState() + QStringLiteral(" against ") + both.referenceState()));
    }
    QCOMPARE(both.boxState(), both.referenceState());
    both.mouse(QEvent::MouseButtonRelease, QPoint(-20, 10), Qt::NoButton);
}

// Alt+Backspace and Ctrl+Shift+Insert do what they do in Qt's line edit on this platform
// (an undo or a backspace; a paste of the selection clipboard where the keys bind it so).
void TextBoxTest::platformKeysDoAsInALineEdit()
{
    QClipboard* clipboard = QApplication::clipboard();
    for (const char* keys : {"'ab c|Alt+Backspace", "'ab c|Alt+Backspace|Alt+Backspace", "'xy|Ctrl+Shift+Ins", "'xy|Shift+Ins"}) {
        clipboard->setText(QStringLiteral("буфер"));
        if (clipboard->supportsSelection())
            clipboard->setText(QStringLiteral("выделение"), QClipboard::Selection);
        BesideLineEdit both({});
        both.press(QString::fromLatin1(keys));
        QCOMPARE(both.boxState(), both.referenceAfterKeys);
    }
}

// An input method's commits merge into one step as typed letters do: after a run typed through
// a transliterating input method (a letter composed, then committed), one undo removes it.
void TextBoxTest::inputMethodCommitsUndoAsOneRun()
{
    BesideLineEdit both(QStringLiteral("старт "));
    const QString latin = QStringLiteral("mama myla ramu ");
    const QString cyrillic = QStringLiteral("мама мыла раму ");
    for (QWidget* edit : {static_cast<QWidget*>(both.reference), static_cast<QWidget*>(both.shown.box)}) {
        for (qsizetype i = 0; i < latin.size(); ++i) {
            QInputMethodEvent composing(latin.mid(i, 1), {});
            QApplication::sendEvent(edit, &composing);
            QInputMethodEvent committed;
            committed.setCommitString(cyrillic.mid(i, 1));
            QApplication::sendEvent(edit, &committed);
        }
    }
    QCOMPARE(both.boxState(), both.referenceState());
    for (int undo = 0; undo < 3; ++undo) {
        both.press(QStringLiteral("Ctrl+Z"));
        QCOMPARE(both.boxState(), both.referenceAfterKeys);
    }
    QCOMPARE(both.shown.box->text(), QStringLiteral("старт "));
}

// A paste over a selection after an input method's commits, with a letter still composed,
// leaves the text as Qt's line edit leaves it: the pasted text in the selection's place, never
// the old text twice; and the undo steps agree with the line edit's.
void TextBoxTest::pasteOverASelectionAfterCommitsAsInALineEdit()
{
    BesideLineEdit both({});
    QApplication::clipboard()->setText(QStringLiteral("новый"));
    for (QWidget* edit : {static_cast<QWidget*>(both.reference), static_cast<QWidget*>(both.shown.box)}) {
        for (const QString& letter : {QStringLiteral("с"), QStringLiteral("т"), QStringLiteral("а")}) {
            QInputMethodEvent committed;
            committed.setCommitString(letter);
            QApplication::sendEvent(edit, &committed);
        }
        pressKeys(edit, QStringLiteral("'рый"));  // letters that come as keys
        QInputMethodEvent composing(QStringLiteral("x"), {});
        QApplication::sendEvent(edit, &composing);
    }
    both.press(QStringLiteral("Ctrl+A|Ctrl+V"));
    QCOMPARE(both.boxState(), both.referenceAfterKeys);
    QCOMPARE(both.shown.box->text(), QStringLiteral("новый"));
    for (int undo = 0; undo < 2; ++undo) {
        both.press(QStringLiteral("Ctrl+Z"));
        QCOMPARE(both.boxState(), both.referenceAfterKeys);
    }
}

// A click while composing commits the composed text where it was typed, and the caret goes to
// the click. (Qt's line edit asks the platform's input method to commit; there is none here.)
void TextBoxTest::clickWhileComposingCommitsWhereTyped()
{
    BoxWindow shown(QStringLiteral("ab cd"));
    TextBox* box = shown.box;
    box->setCursorPosition(1);
    QInputMethodEvent composing(QStringLiteral("жу"), {});
    QApplication::sendEvent(box, &composing);
    const QPoint end = box->cursorRect().center() + QPoint(200, 0);
    QTest::mouseClick(box, Qt::LeftButton, {}, end);
    QCOMPARE(box->text(), QStringLiteral("aжуb cd"));
    QCOMPARE(box->cursorPosition(), std::size_t{7});
    box->undo();
    QCOMPARE(box->text(), QStringLiteral("ab cd"));
}

// Every selection a user makes is offered as the selection clipboard: by the menu's "Select
// All" and by an undo that brings a selection back, too.
void TextBoxTest::selectionsFillTheSelectionClipboard()
{
    QClipboard* clipboard = QApplication::clipboard();
    if (!clipboard->supportsSelection())
        QSKIP("the platform has no selection clipboard; this runs on X11");
    BoxWindow shown(QStringLiteral("Жук и жаба"));
    TextBox* box = shown.box;
    clipboard->setText(QString(), QClipboard::Selection);
    std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
    menuItem(menu.get(), "select-all")->trigger();
    QCOMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("Жук и жаба"));
    box->select(4, 10);
    pressKeys(box, QStringLiteral("Delete|Home"));
    clipboard->setText(QStringLiteral("другое"), QClipboard::Selection);
    pressKeys(box, QStringLiteral("Ctrl+Z"));
    QCOMPARE(box->selectedText(), QStringLiteral("и жаба"));
    QCOMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("и жаба"));
}

// The menu is Qt's own edit's, word for word in Qt's Russian, and enabled by the box's state.
void TextBoxTest::contextMenuHasQtsRussianItems()
{
    BoxWindow shown(QStringLiteral("abc"));
    QLineEdit reference;
    reference.setText(QStringLiteral("abc"));
    // Takes a start and a length, while the box's select() takes a start and an end: (1, 1) here
    // and (1, 2) below both select "b".
    reference.setSelection(1, 1);
    // The caller owns the menu, as with the box's own below.
    std::unique_ptr<QMenu> expected(reference.createStandardContextMenu());
    TextBox* box = shown.box;
    box->select(1, 2);
    std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
    QCOMPARE(menuTexts(menu.get()), menuTexts(expected.get()));
    QVERIFY(menuItem(menu.get(), "edit-undo")->text().startsWith(QStringLiteral("&Отменить")));

    // Has to come before the menu is built again, so that the paste item finds nothing to paste.
    QApplication::clipboard()->clear();
    // Undo is off because setting the text leaves no step; cut, copy and delete are on because "b"
    // is selected.
    const struct {
        const char* name;
        bool enabled;
    } states[] = {{"edit-undo", false}, {"edit-redo", false}, {"edit-cut", true}, {"edit-copy", true},
                  {"edit-paste", false}, {"edit-delete", true}, {"select-all", true}};
    menu.reset(box->createStandardContextMenu());
    for (const auto& [name, enabled] : states)
        QVERIFY2(menuItem(menu.get(), name)->isEnabled() == enabled, name);

    menuItem(menu.get(), "edit-cut")->trigger();
    QCOMPARE(box->text(), QStringLiteral("ac"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("b"));
    // Built anew after the cut, so that the items are checked against the present state: there is
    // now a step to undo and no selection to copy.
    menu.reset(box->createStandardContextMenu());
    QVERIFY(menuItem(menu.get(), "edit-undo")->isEnabled());
    QVERIFY(!menuItem(menu.get(), "edit-copy")->isEnabled());
    menuItem(menu.get(), "edit-undo")->trigger();
    QCOMPARE(box->text(), QStringLiteral("abc"));
}

void TextBoxTest::inputMethodComposesAtTheCaret()
{
    BoxWindow shown(QStringLiteral("ab"));
    TextBox* box = shown.box;
    QSignalSpy changes(box, &TextBox::changedByUser);
    box->setCursorPosition(1);
    // The attribute puts the caret after the second composed letter; its length of 1 makes the
    // caret visible, where 0 would hide it.
    QInputMethodEvent composing(QStringLiteral("жу"), {{QInputMethodEvent::Cursor, 2, 1, {}}});
    QApplication::sendEvent(box, &composing);
    QCOMPARE(box->text(), QStringLiteral("ab"));  // composed text is not yet the box's
    QVERIFY(changes.isEmpty());
    QVERIFY(box->cursorRect().left() > box->characterRect(1).left());  // the caret stands after it

    // Carries no composed text, so it ends the composition in the same event that commits the
    // letters.
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("жук中"));
    QApplication::sendEvent(box, &committed);
    QCOMPARE(box->text(), QStringLiteral("aжукb"));
    // The caret was at 1 and three letters went in; the fourth is not in the code page and does
    // not count.
    QCOMPARE(box->cursorPosition(), std::size_t{4});
    // One commit is one change, however many letters it brings.
    QCOMPARE(changes.size(), 1);

    QInputMethodEvent replaced;
    // Counted from the caret at 4, -3 is offset 1, where "ж" stands. The caret ends up behind the
    // new letter, at 2, as the query below confirms.
    replaced.setCommitString(QStringLiteral("Ж"), -3, 1);  // replaces the letter three before the caret
    QApplication::sendEvent(box, &replaced);
    QCOMPARE(box->text(), QStringLiteral("aЖукb"));

    QCOMPARE(box->inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("aЖукb"));
    QCOMPARE(box->inputMethodQuery(Qt::ImCursorPosition).toInt(), 2);
    QCOMPARE(box->inputMethodQuery(Qt::ImCursorRectangle).toRect(), box->cursorRect());
    QVERIFY(box->inputMethodQuery(Qt::ImEnabled).toBool());
}

// A blink repaints the caret's few columns, not the line.
void TextBoxTest::caretBlinksWithoutRepaintingTheLine()
{
    // The flash time is that of a whole blink, on and off, in milliseconds; half of anything below
    // 2 comes to 0 in whole numbers.
    if (QGuiApplication::styleHints()->cursorFlashTime() < 2)
        QSKIP("the platform does not blink the caret");
    // Far wider than the box, so a repaint of the line would fill the box and not pass for a
    // narrow one.
    BoxWindow shown(QStringLiteral("Пример текста ").repeated(20));
    struct PaintRecorder : QObject {
        QList<QRect> painted;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                painted.append(static_cast<QPaintEvent*>(event)->rect());
            // Lets the event go on to the box, which still has to paint.
            return false;
        }
    } recorder;
    QTRY_VERIFY(shown.box->hasFocus());
    // Lets the paints due from showing and focusing the box happen before the recorder listens.
    // They cover more than the caret and would fail the width check.
    QCoreApplication::processEvents();
    shown.box->installEventFilter(&recorder);
    // Two paints take in the caret going and coming back; the longer timeout leaves room for a
    // slow blink.
    QTRY_VERIFY_WITH_TIMEOUT(recorder.painted.size() >= 2, 5000);
    for (const QRect& rect : recorder.painted) {
        QVERIFY2(rect.width() <= 8, qPrintable(QStringLiteral("%1 wide").arg(rect.width())));
        // A narrow repaint somewhere else in the line must not pass for the caret's.
        QVERIFY(rect.intersects(shown.box->cursorRect()));
    }
}

// Frame, background, font and letters as Qt's own edit draws them, empty and with a text.
void TextBoxTest::looksLikeQtsLineEdit()
{
    for (const QString& text : {QString(), QStringLiteral("Жук and €")}) {
        BoxWindow shown(text);
        // Left unshown, since grab() draws a hidden widget as well. The window owns it and gives
        // it the same font as the box.
        auto* reference = new QLineEdit(&shown.window);
        // The size must be the box's own, or the two pictures could not be equal.
        reference->setGeometry(6, 36, 216, 21);
        reference->setText(text);
        // At 0 in both, so that neither is scrolled and the letters start at the same place.
        reference->setCursorPosition(0);
        shown.box->setCursorPosition(0);
        shown.window.setFocus();  // neither shows a caret
        QCoreApplication::processEvents();
        QCOMPARE(shown.box->font(), shown.window.font());
        // Compares every pixel, so a difference of one in a margin or in the baseline fails.
        QCOMPARE(shown.box->grab().toImage(), reference->grab().toImage());
    }
}

// A million letters pasted in: the handler sees them, and the box edits and scrolls at both ends.
void TextBoxTest::millionLetterPasteEditsAndScrolls()
{
    const auto window = shownMainWindow();
    TextBox* box = window->edText;
    const QString words = QStringLiteral("Пример текста ");
    // The words are 14 letters long: 71429 repeats give 1000006, cut to a million. The text
    // therefore ends in "Пример т", which the selection test below relies on.
    const QString pasted = words.repeated(1000000 / words.size() + 1).left(1000000);
    QString text = pasted;
    QApplication::clipboard()->setText(text);
    box->paste();
    QCOMPARE(box->length(), 1000000);
    // The form's change handler sets this maximum to the length of the text, so it shows that the
    // handler ran after the paste.
    QCOMPARE(window->MiddleColorPos->maximum(), 1000000);
    QVERIFY(box->firstVisible() > 999000);  // the caret at the end is in view
    QVERIFY(box->textArea().contains(box->cursorRect().topLeft()));

    // After "y" the caret is at 1. The next word starts at 8, and Backspace there takes the blank
    // at 7.
    pressKeys(box, QStringLiteral("'x|Home|'y|Ctrl+Right|Backspace"));
    // The same three edits on a plain string, to compare with. The length is a million plus two
    // typed letters less one blank.
    text.append(u'x');
    text.prepend(u'y');
    text.remove(7, 1);
    QCOMPARE(box->text(), text);
    QCOMPARE(box->firstVisible(), std::size_t{0});
    QCOMPARE(window->MiddleColorPos->maximum(), 1000001);

    pressKeys(box, QStringLiteral("End|Shift+Ctrl+Left|Shift+Ctrl+Left"));
    QCOMPARE(box->selectedText(), text.right(9));  // "Пример тx": the two last words
    // A click in the selection near the caret. It has to be placed with the scrolling counted in;
    // otherwise the caret would land near the start of the text.
    QTest::mouseClick(box, Qt::LeftButton, {}, box->cursorRect().center() + QPoint(2, 0));
    QVERIFY(box->cursorPosition() > 999000);
    // Selecting all is no step of its own, so the two undos reach the edits. The "x" typed first
    // stays.
    pressKeys(box, QStringLiteral("Ctrl+A|Ctrl+Z|Ctrl+Z"));  // the backspace, then the "y"
    QCOMPARE(box->text(), pasted + u'x');
}

void TextBoxTest::accessibleEditsRunTheChangeHandler_data()
{
    QTest::addColumn<AccessibleEdit>("edit");
    QTest::addColumn<QString>("text");
    QTest::newRow("value") << AccessibleEdit([](QAccessibleInterface* face) { face->setText(QAccessible::Value, QStringLiteral("Жук")); })
                           << QStringLiteral("Жук");
    QTest::newRow("replace") << AccessibleEdit([](QAccessibleInterface* face) {
        face->editableTextInterface()->replaceText(0, face->textInterface()->characterCount(), QStringLiteral("Жуки"));
    }) << QStringLiteral("Жуки");
    QTest::newRow("insert") << AccessibleEdit([](QAccessibleInterface* face) {
        // Assistive technology gets the same filter as typing: the letter the code page lacks is
        // left out and the rest goes in.
        face->editableTextInterface()->insertText(0, QStringLiteral("ab中c"));
    }) << QStringLiteral("abc");
    QTest::newRow("delete") << AccessibleEdit([](QAccessibleInterface* face) {
        face->editableTextInterface()->insertText(0, QStringLiteral("abcd"));
        // The end offset is not included: "b" and "c" go and "d" stays.
        face->editableTextInterface()->deleteText(1, 3);
    }) << QStringLiteral("ad");
}

// The generate actions and the mode button follow the text, whoever set it.
void TextBoxTest::accessibleEditsRunTheChangeHandler()
{
    QFETCH(AccessibleEdit, edit);
    QFETCH(QString, text);
    const auto window = shownMainWindow();
    // Qt keeps the interface and frees it; it must not be deleted here.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window->edText);
    QVERIFY(face != nullptr && face->editableTextInterface() != nullptr && face->textInterface() != nullptr);
    edit(face);
    QCOMPARE(window->edText->text(), text);
    QCOMPARE(face->text(QAccessible::Value), text);
    // The two limits differ on purpose in the rows: "ad" has two letters, enough for this action
    // and too few for the button below, while the others have three or more.
    QCOMPARE(window->GenHTML->isEnabled(), text.size() >= 2);
    QCOMPARE(window->btnToggleOmbrixType->isEnabled(), text.size() >= 3);
    if (text.size() >= 3)
        QCOMPARE(window->MiddleColorPos->maximum(), text.size());
}

QTEST_MAIN(TextBoxTest)
#include "text_box_test.moc"
