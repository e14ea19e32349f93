// SPDX-License-Identifier: MIT
#include "monkey.h"

#include "mainwindow/main_window.h"
#include "preview/preview_window.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>

using ombrix::mainwindow::MainWindow;
using ombrix::preview::PreviewWindow;

namespace monkey {

namespace {

// Letters of the code page, the characters that markup escapes, and letters outside it.
const QString kInside = QStringLiteral("abcxyzABCXYZ0189 .,;:!?-_()[]<>&\"'%#/\\~@*+=ёЁабвгдежзийклмнопрстуфхцчшщъыьэюяАБВЯ№€«»\u00A0");
// Each character here is one UTF-16 unit, because letters() picks by index with at(). One that
// needs a surrogate pair would be cut in half, so the emoji has a string of its own.
const QString kOutside = QStringLiteral("őĀ中\u0301\t\u2028ÿ");
const QString kEmoji = QStringLiteral("\U0001F600");

} // namespace

// The weights are relative and need not add up to 100; now they add up to 102, so typing letters
// has 14 chances in 102. A change to a weight or to the order changes which actions a given seed
// produces.
const Monkey::Action Monkey::kActions[] = {
    {14, &Monkey::typeLetters},     {4, &Monkey::typeOutsideTheTextBox}, {8, &Monkey::editKeys},
    {7, &Monkey::paste},            {9, &Monkey::generateByKey},         {3, &Monkey::generateByButton},
    {8, &Monkey::copy},             {5, &Monkey::toggleMode},            {6, &Monkey::moveSlider},
    {6, &Monkey::toggleStyle},      {4, &Monkey::togglePreview},         {4, &Monkey::chooseCodeType},
    {5, &Monkey::chooseColour},     {2, &Monkey::chooseBackground},      {3, &Monkey::chooseFont},
    {4, &Monkey::view},             {2, &Monkey::about},                 {4, &Monkey::codeBoxMenu},
    {4, &Monkey::screenReaderAction},
};

// The windows and the oracle are held by reference and must outlive this object. The timer belongs
// to the main window but its callback uses this object, so no events may be processed after this
// object is gone while that window still lives.
Monkey::Monkey(MainWindow& main, PreviewWindow& preview, const Oracle& oracle, std::uint64_t seed, QString opened)
    : main_(main), preview_(preview), oracle_(oracle), rng_(seed), opened_(std::move(opened))
{
    // Answers the modal window that an action opens; any other one is a fault.
    auto* modals = new QTimer(&main_);
    // Timeouts are also delivered inside the nested event loop of a blocking dialog, so a window
    // can be answered while the action that opened it has not returned yet.
    QObject::connect(modals, &QTimer::timeout, &main_, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible())
            return;
        if (answer_) {
            // Emptied before the call, so one answer serves one window: if the answer runs an
            // event loop, the timer can fire again and must not answer a second time. The local
            // copy keeps the function alive while it runs.
            const auto answer = std::exchange(answer_, nullptr);
            answer(modal);
            return;
        }
        check(false, QStringLiteral("an unexpected window: %1 '%2'")
                         .arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle()));
        // Closing the window lets an action that is blocked in it return, so that step() can give
        // its result.
        modal->close();
    });
    modals->start(5);
}

bool Monkey::step()
{
    int total = 0;
    for (const Action& action : kActions)
        total += action.weight;
    // A number from 0 to total - 1, walked down the table by taking off each weight passed. With
    // 15, typeLetters (14) is passed and leaves 1, which is below 4, so typeOutsideTheTextBox
    // runs.
    auto pick = static_cast<int>(below(static_cast<std::uint64_t>(total)));
    for (const Action& action : kActions) {
        if (pick < action.weight) {
            ++figures_.actions;
            (this->*action.run)();
            break;
        }
        pick -= action.weight;
    }
    // Runs after every action, also after one that returned early because its control was
    // disabled. step() does not clear fault_, so a fault recorded while the action was still
    // running counts too.
    checkState();
    return fault_.isEmpty();
}

// --- actions ------------------------------------------------------------------------------

QString Monkey::letters(int count, bool outsideToo)
{
    QString text;
    for (int i = 0; i < count; ++i) {
        // With outsideToo, about 8 picks in 100 leave kInside, and a fifth of those are the emoji.
        // The emoji takes two UTF-16 units, so the result can be longer than count: 8 picks with
        // one emoji give a size of 9.
        if (outsideToo && chance(8))
            text += chance(20) ? kEmoji : QString(kOutside.at(static_cast<qsizetype>(below(kOutside.size()))));
        else
            text += kInside.at(static_cast<qsizetype>(below(kInside.size())));
    }
    return text;
}

void Monkey::typeLetters()
{
    activate();
    const QString typed = letters(1 + static_cast<int>(below(8)), true);
    action_ = QStringLiteral("type '%1' into the text box").arg(typed);
    main_.edText->setFocus();
    for (qsizetype i = 0; i < typed.size(); ++i) {
        // A surrogate pair goes out as one key event, as a keyboard would send it. For an emoji at
        // index 3, mid(3, 2) is sent and i moves on to 4, so that the loop continues at 5 and not
        // at the second half.
        const qsizetype length = typed.at(i).isHighSurrogate() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, main_.edText, Qt::Key_unknown, typed.mid(i, length), Qt::NoModifier);
        i += length - 1;
    }
}

void Monkey::typeOutsideTheTextBox()
{
    activate();
    const QString typed = letters(1 + static_cast<int>(below(6)), true);
    action_ = QStringLiteral("type '%1' into the code box").arg(typed);
    // The code is compared with itself around the keys, so the check holds whether the box is
    // empty or full. Backspace and Delete are tried as well, since they could change it without
    // adding a letter.
    const std::string before = main_.codeBox->code();
    for (QChar c : typed)
        QTest::sendKeyEvent(QTest::Click, main_.codeBox, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::keyClick(main_.codeBox, Qt::Key_Backspace);
    QTest::keyClick(main_.codeBox, Qt::Key_Delete);
    check(main_.codeBox->code() == before, QStringLiteral("keys changed the read-only code box"));
}

void Monkey::editKeys()
{
    activate();
    // Each entry is equally likely. Ctrl+V is left out because paste() sends it with a clipboard
    // that it fills itself.
    static const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Backspace, {}}, {Qt::Key_Delete, {}}, {Qt::Key_Left, {}},  {Qt::Key_Right, {}},
        {Qt::Key_Home, {}},      {Qt::Key_End, {}},    {Qt::Key_Home, Qt::ShiftModifier},
        {Qt::Key_End, Qt::ShiftModifier}, {Qt::Key_A, Qt::ControlModifier}, {Qt::Key_Z, Qt::ControlModifier},
        {Qt::Key_Y, Qt::ControlModifier}, {Qt::Key_X, Qt::ControlModifier}, {Qt::Key_C, Qt::ControlModifier}};
    const auto& [key, modifiers] = keys[below(std::size(keys))];
    action_ = QStringLiteral("key %1 in the text box").arg(QKeySequence(QKeyCombination(modifiers, key)).toString());
    main_.edText->setFocus();
    QTest::keyClick(main_.edText, key, modifiers);
}

void Monkey::paste()
{
    activate();
    const int roll = static_cast<int>(below(100));
    // Out of 100 rolls, 70 give 1 to 20 letters, 25 give 21 to 2020 and 5 give 2001 to 200000. The
    // length is never zero, which the insertion below relies on, since below(0) would divide by
    // zero.
    const int length = roll < 70 ? 1 + static_cast<int>(below(20))
                       : roll < 95 ? 21 + static_cast<int>(below(2000))
                                   : 2001 + static_cast<int>(below(198'000));
    QString text = letters(length, chance(40));
    if (chance(10))
        text.insert(static_cast<qsizetype>(below(static_cast<std::uint64_t>(text.size()))), QStringLiteral("\r\n"));
    action_ = QStringLiteral("paste %1 letters into the text box").arg(text.size());
    QGuiApplication::clipboard()->setText(text);
    main_.edText->setFocus();
    // With everything selected the paste replaces the text; otherwise it goes in at the cursor or
    // over whatever an earlier action left selected.
    if (chance(30))
        main_.edText->selectAll();
    QTest::keyClick(main_.edText, Qt::Key_V, Qt::ControlModifier);
}

void Monkey::generateByKey()
{
    // Read before the key is sent, because it says whether this key may generate at all;
    // afterGeneration() needs the answer from before the event.
    const bool couldGenerate = main_.GenHTML->isEnabled();
    const bool byB = chance(50);
    action_ = byB ? QStringLiteral("Ctrl+B") : QStringLiteral("Ctrl+H");
    // Must come before the focus widget is asked for: while no window of the program is active, Qt
    // reports none. The key then goes to whichever widget has the focus, so the shortcut is tried
    // from different places.
    activate();
    const Generated state = Generated::of(main_);
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : main_.edText;
    QTest::keyClick(target, byB ? Qt::Key_B : Qt::Key_H, Qt::ControlModifier);
    // generated_ describes what the code box was made from, not what the controls show now. A key
    // that could not generate must therefore leave it alone.
    if (couldGenerate)
        generated_ = state;
    afterGeneration(couldGenerate);
}

void Monkey::generateByButton()
{
    const bool couldGenerate = main_.generateButton->isEnabled();
    action_ = QStringLiteral("the generate button");
    const Generated state = Generated::of(main_);
    // The click is sent even when the button is disabled. In that case generated_ keeps the
    // earlier state and afterGeneration() is told that nothing could be generated.
    click(main_.generateButton);
    if (couldGenerate)
        generated_ = state;
    afterGeneration(couldGenerate);
}

void Monkey::copy()
{
    action_ = QStringLiteral("the copy button");
    if (!main_.btnCopyHTML->isEnabled())
        return;
    // Emptied first, so that checkCopy() cannot be satisfied by what an earlier copy or paste left
    // on the clipboard.
    QGuiApplication::clipboard()->clear();
    click(main_.btnCopyHTML);
    checkCopy();
}

void Monkey::toggleMode()
{
    action_ = QStringLiteral("the mode button");
    click(main_.btnToggleOmbrixType);
}

void Monkey::moveSlider()
{
    activate();
    static const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown};
    const Qt::Key key = keys[below(std::size(keys))];
    action_ = QStringLiteral("slider key %1").arg(QKeySequence(key).toString());
    // The key is drawn and named before this test, so a disabled slider uses up the same random
    // numbers as an enabled one.
    if (!main_.MiddleColorPos->isEnabled())
        return;
    main_.MiddleColorPos->setFocus();
    QTest::keyClick(main_.MiddleColorPos, key);
}

void Monkey::toggleStyle()
{
    QToolButton* buttons[] = {main_.btnBld, main_.btnItl, main_.btnUndrl};
    // The bound must equal the number of buttons in the array above.
    QToolButton* button = buttons[below(3)];
    action_ = QStringLiteral("the style button %1").arg(button->objectName());
    click(button);
}

void Monkey::togglePreview()
{
    // A hidden preview uses up no random number here, since chance() is not reached; it goes
    // straight to the button. A visible one is closed by its close box 30 times in 100 and by the
    // button otherwise.
    if (preview_.isVisible() && chance(30)) {
        action_ = QStringLiteral("the preview window's close box");
        preview_.close();
        return;
    }
    action_ = QStringLiteral("the preview button");
    click(main_.btnPreview);
}

void Monkey::chooseCodeType()
{
    const int roll = static_cast<int>(below(10));
    // Rolls 0 to 4 choose HTML, 5 to 8 choose bbCode, and 9 leaves the menu with Esc.
    QAction* item = roll < 5 ? main_.HTML : roll < 9 ? main_.bbCode : nullptr;
    action_ = QStringLiteral("the code-type menu: %1").arg(item != nullptr ? item->text() : QStringLiteral("Esc"));
    click(main_.sbtnCodeType);
    if (!waitFor([this] { return main_.mnuCodeType->isVisible(); }, QStringLiteral("the code-type menu to open")))
        return;
    if (item != nullptr)
        QTest::mouseClick(main_.mnuCodeType, Qt::LeftButton, {}, main_.mnuCodeType->actionGeometry(item).center());
    else
        QTest::keyClick(main_.mnuCodeType, Qt::Key_Escape);
    // The wait stands first so that it also happens after Esc; only a chosen item has a mark to
    // check.
    if (waitFor([this] { return !main_.mnuCodeType->isVisible(); }, QStringLiteral("the code-type menu to close"))
        && item != nullptr)
        check(item->isChecked(), QStringLiteral("the chosen code type is not marked"));
}

void Monkey::codeBoxMenu()
{
    const int roll = static_cast<int>(below(10));
    // Rolls 0 to 4 choose the coloured copy, 5 and 6 selectAll, 7 copy, and 8 and 9 leave with
    // Esc.
    const char* itemName = roll < 5 ? "CopyAsColouredText" : roll < 7 ? "selectAll" : roll < 8 ? "copy" : nullptr;
    action_ = QStringLiteral("the code box's menu: %1").arg(itemName != nullptr ? QString::fromLatin1(itemName) : QStringLiteral("Esc"));
    QWidget* viewport = main_.codeBox->viewport();
    const QPoint at(static_cast<int>(below(static_cast<std::uint64_t>(viewport->width()))),
                    static_cast<int>(below(static_cast<std::uint64_t>(viewport->height()))));
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
    if (!waitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
                 QStringLiteral("the code box's menu to open")))
        return;
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QAction* item = nullptr;
    for (QAction* candidate : menu->actions()) {
        if (itemName != nullptr && candidate->objectName() == QLatin1String(itemName))
            item = candidate;
    }
    // Decided before the click, so that nothing after the menu has closed needs the item or the
    // menu.
    const bool coloured = item == main_.CopyAsColouredText && item->isEnabled();
    if (coloured)
        QGuiApplication::clipboard()->clear();
    // A disabled or missing item ends in Esc, so the menu closes either way and does not take the
    // input of the next action.
    if (item != nullptr && item->isEnabled())
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    else
        QTest::keyClick(menu, Qt::Key_Escape);
    if (!waitFor([] { return QApplication::activePopupWidget() == nullptr; }, QStringLiteral("the code box's menu to close")))
        return;
    // Before the first generation there is no text to compare with. Afterwards the expected
    // letters are those of that generation, even if the text box has been edited since.
    if (coloured && generated_) {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        check(data != nullptr && data->hasHtml(), QStringLiteral("no coloured letters on the clipboard"));
        if (data != nullptr)
            checkEqual(data->text().toUtf8(), generated_->text.toUtf8(), QStringLiteral("the plain letters of the coloured copy"));
    }
}

// An action that a screen reader offers on a tool-bar button: it must do what a click does,
// and return before it does it (the click is queued).
void Monkey::screenReaderAction()
{
    QToolButton* buttons[] = {main_.generateButton, main_.sbtnCodeType, main_.btnToggleOmbrixType,
                              main_.btnCopyHTML, main_.btnBld,       main_.btnItl,
                              main_.btnUndrl,    main_.btnPreview,   main_.btnAbout};
    QToolButton* button = buttons[below(std::size(buttons))];
    QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(button)->actionInterface();
    const QStringList names = actions->actionNames();
    action_ = QStringLiteral("a screen reader's action on %1").arg(button->objectName());
    if (names.isEmpty())
        return;
    const QString name = names.at(static_cast<qsizetype>(below(static_cast<std::uint64_t>(names.size()))));
    action_ += QStringLiteral(": ") + name;
    // Taken before the action, because a click on the generate button works from the window as it
    // is at this moment.
    const Generated state = Generated::of(main_);
    // Starts as true for the other buttons, so the wait below then depends on the queued click
    // alone. For the About button it turns true only when its window has been answered.
    bool aboutClosed = button != main_.btnAbout;
    if (!aboutClosed)
        answer_ = [&aboutClosed](QWidget* modal) {
            aboutClosed = true;
            modal->close();
        };
    actions->doAction(name);
    bool ran = false;
    QTimer::singleShot(0, &main_, [&ran] { ran = true; });  // after the queued click
    waitFor([&] { return ran && aboutClosed; }, QStringLiteral("the action's click to run"));
    // The answer refers to a local variable of this function, so it must not remain if the window
    // never came.
    answer_ = nullptr;
    if (button == main_.sbtnCodeType && waitFor([this] { return main_.mnuCodeType->isVisible(); }, QStringLiteral("the code-type menu to open"))) {
        QTest::keyClick(main_.mnuCodeType, Qt::Key_Escape);
        waitFor([this] { return !main_.mnuCodeType->isVisible(); }, QStringLiteral("the code-type menu to close"));
    } else if (button == main_.btnCopyHTML) {
        checkCopy();
    } else if (button == main_.generateButton) {
        generated_ = state;
        afterGeneration(true);
    }
}

void Monkey::click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

// Keys go to the active window, as the user's do: when a window manager has left none active
// (after a dialog closed, say), the user first clicks into the main window.
void Monkey::activate()
{
    if (QApplication::activeWindow() != nullptr)
        return;
    main_.activateWindow();
    // Activation is granted by the window system some time after the request, so keys sent at once
    // could still find no active window.
    waitFor([] { return QApplication::activeWindow() != nullptr; }, QStringLiteral("a window of the program to be active"));
}

} // namespace monkey
