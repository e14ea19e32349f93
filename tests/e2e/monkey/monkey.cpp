// SPDX-License-Identifier: MIT
#include "monkey.h"

#include "core/middle_panel.h"
#include "mainwindow/frnOmbrix_unit.h"
#include "platform/codepage.h"
#include "preview/PreviewForm_unit.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QFile>
#include <QFontDatabase>
#include <QFontDialog>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace monkey {

namespace {

// How long a state may take to come, in milliseconds, before its absence is a fault.
constexpr int kPatience = 60'000;

// Letters of the code page, the characters that markup escapes, and letters outside it.
const QString kInside = QStringLiteral("abcxyzABCXYZ0189 .,;:!?-_()[]<>&\"'%#/\\~@*+=ёЁабвгдежзийклмнопрстуфхцчшщъыьэюяАБВЯ№€«»");
const QString kOutside = QStringLiteral("őĀ中ж\u0301\u00A0\t\u2028ÿ");
const QString kEmoji = QStringLiteral("\U0001F600");

int lineCount(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? static_cast<int>(file.readAll().count('\n')) : 0;
}

QString lastLine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    return QString::fromLocal8Bit(lines.constLast());
}

} // namespace

const Monkey::Action Monkey::kActions[] = {
    {14, &Monkey::typeLetters},     {4, &Monkey::typeOutsideTheTextBox}, {8, &Monkey::editKeys},
    {7, &Monkey::paste},            {9, &Monkey::generateByKey},         {3, &Monkey::generateByButton},
    {8, &Monkey::copy},             {5, &Monkey::toggleMode},            {6, &Monkey::moveSlider},
    {6, &Monkey::toggleStyle},      {4, &Monkey::togglePreview},         {4, &Monkey::chooseCodeType},
    {5, &Monkey::chooseColour},     {2, &Monkey::chooseBackground},      {3, &Monkey::chooseFont},
    {4, &Monkey::view},             {2, &Monkey::about},                 {4, &Monkey::codeBoxMenu},
};

Monkey::Monkey(TfrmOmbrix& main, TPreviewForm& preview, const Oracle& oracle, std::uint64_t seed, QString opened)
    : main_(main), preview_(preview), oracle_(oracle), rng_(seed), opened_(std::move(opened))
{
    // Answers the modal window that an action opens; any other one is a fault.
    auto* modals = new QTimer(&main_);
    QObject::connect(modals, &QTimer::timeout, &main_, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible())
            return;
        if (answer_) {
            const auto answer = std::exchange(answer_, nullptr);
            answer(modal);
            return;
        }
        check(false, QStringLiteral("an unexpected window: %1 '%2'")
                         .arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle()));
        modal->close();
    });
    modals->start(5);
}

bool Monkey::step()
{
    int total = 0;
    for (const Action& action : kActions)
        total += action.weight;
    auto pick = static_cast<int>(below(static_cast<std::uint64_t>(total)));
    for (const Action& action : kActions) {
        if (pick < action.weight) {
            ++figures_.actions;
            (this->*action.run)();
            break;
        }
        pick -= action.weight;
    }
    checkState();
    return fault_.isEmpty();
}

// --- actions ------------------------------------------------------------------------------

QString Monkey::letters(int count, bool outsideToo)
{
    QString text;
    for (int i = 0; i < count; ++i) {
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
    const std::string before = main_.memHTML->code();
    for (QChar c : typed)
        QTest::sendKeyEvent(QTest::Click, main_.memHTML, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::keyClick(main_.memHTML, Qt::Key_Backspace);
    QTest::keyClick(main_.memHTML, Qt::Key_Delete);
    check(main_.memHTML->code() == before, QStringLiteral("keys changed the read-only code box"));
}

void Monkey::editKeys()
{
    activate();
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
    const int length = roll < 70 ? 1 + static_cast<int>(below(20))
                       : roll < 95 ? 21 + static_cast<int>(below(2000))
                                   : 2001 + static_cast<int>(below(198'000));
    QString text = letters(length, chance(40));
    if (chance(10))
        text.insert(static_cast<qsizetype>(below(static_cast<std::uint64_t>(text.size()))), QStringLiteral("\r\n"));
    action_ = QStringLiteral("paste %1 letters into the text box").arg(text.size());
    QGuiApplication::clipboard()->setText(text);
    main_.edText->setFocus();
    if (chance(30))
        main_.edText->selectAll();
    QTest::keyClick(main_.edText, Qt::Key_V, Qt::ControlModifier);
}

void Monkey::generateByKey()
{
    const bool couldGenerate = main_.GenHTML->isEnabled();
    const bool byB = chance(50);
    action_ = byB ? QStringLiteral("Ctrl+B") : QStringLiteral("Ctrl+H");
    activate();
    const Generated state = Generated::of(main_);
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : main_.edText;
    QTest::keyClick(target, byB ? Qt::Key_B : Qt::Key_H, Qt::ControlModifier);
    if (couldGenerate)
        generated_ = state;
    afterGeneration(couldGenerate);
}

void Monkey::generateByButton()
{
    const bool couldGenerate = main_.btnHTMLize->isEnabled();
    action_ = QStringLiteral("the generate button");
    const Generated state = Generated::of(main_);
    click(main_.btnHTMLize);
    if (couldGenerate)
        generated_ = state;
    afterGeneration(couldGenerate);
}

void Monkey::copy()
{
    action_ = QStringLiteral("the copy button");
    if (!main_.btnCopyHTML->isEnabled())
        return;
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
    if (!main_.MiddleColorPos->isEnabled())
        return;
    main_.MiddleColorPos->setFocus();
    QTest::keyClick(main_.MiddleColorPos, key);
}

void Monkey::toggleStyle()
{
    QToolButton* buttons[] = {main_.btnBld, main_.btnItl, main_.btnUndrl};
    QToolButton* button = buttons[below(3)];
    action_ = QStringLiteral("the style button %1").arg(button->objectName());
    click(button);
}

void Monkey::togglePreview()
{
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
    QAction* item = roll < 5 ? main_.HTML : roll < 9 ? main_.bbCode : nullptr;
    action_ = QStringLiteral("the code-type menu: %1").arg(item != nullptr ? item->text() : QStringLiteral("Esc"));
    click(main_.sbtnCodeType);
    if (!waitFor([this] { return main_.mnuCodeType->isVisible(); }, QStringLiteral("the code-type menu to open")))
        return;
    if (item != nullptr)
        QTest::mouseClick(main_.mnuCodeType, Qt::LeftButton, {}, main_.mnuCodeType->actionGeometry(item).center());
    else
        QTest::keyClick(main_.mnuCodeType, Qt::Key_Escape);
    if (waitFor([this] { return !main_.mnuCodeType->isVisible(); }, QStringLiteral("the code-type menu to close"))
        && item != nullptr)
        check(item->isChecked(), QStringLiteral("the chosen code type is not marked"));
}

void Monkey::chooseColour()
{
    std::vector<ombrix::widgets::Panel*> panels{main_.begColor, main_.endColor};
    if (main_.midColor->isVisible())
        panels.push_back(main_.midColor);
    ombrix::widgets::Panel* panel = panels[below(panels.size())];
    const bool pick = chance(70);
    const QColor colour(static_cast<int>(below(256)), static_cast<int>(below(256)), static_cast<int>(below(256)));
    action_ = QStringLiteral("the colour dialog of %1: %2").arg(panel->objectName(), pick ? colour.name() : QStringLiteral("cancel"));
    bool answered = false;
    answer_ = [&answered, pick, colour](QWidget* modal) {
        answered = true;
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        if (dialog != nullptr && pick) {
            dialog->setCurrentColor(colour);
            dialog->accept();
        } else {
            QTest::keyClick(modal, Qt::Key_Escape);
        }
    };
    const ombrix::TColor before = panel->color();
    QTest::mouseDClick(panel, Qt::LeftButton);
    answer_ = nullptr;
    check(answered, QStringLiteral("the colour dialog did not open"));
    const ombrix::TColor expected = pick ? ombrix::widgets::fromQColor(colour) : before;
    check(panel->color() == expected, QStringLiteral("the panel holds %1").arg(ombrix::widgets::colourName(panel->color())));
}

void Monkey::chooseBackground()
{
    action_ = QStringLiteral("the background colour dialog");
    if (!preview_.isVisible() || !preview_.BgColor->isEnabled())
        return;
    bool answered = false;
    const QColor colour(static_cast<int>(below(256)), static_cast<int>(below(256)), static_cast<int>(below(256)));
    const bool pick = chance(70);
    answer_ = [&answered, pick, colour](QWidget* modal) {
        answered = true;
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        if (dialog != nullptr && pick) {
            dialog->setCurrentColor(colour);
            dialog->accept();
        } else {
            dialog->reject();
        }
    };
    QTest::mouseDClick(preview_.BgColor, Qt::LeftButton);
    answer_ = nullptr;
    check(answered, QStringLiteral("the background colour dialog did not open"));
}

void Monkey::chooseFont()
{
    action_ = QStringLiteral("the font dialog");
    if (!preview_.isVisible())
        return;
    static const QStringList families = [] {
        QStringList all = QFontDatabase::families();
        all.sort();
        return all.mid(0, 8);
    }();
    const bool pick = chance(60);
    QFont font(families.isEmpty() ? QStringLiteral("Liberation Sans") : families.at(static_cast<qsizetype>(below(families.size()))),
               6 + static_cast<int>(below(40)));
    font.setBold(chance(50));
    font.setItalic(chance(50));
    font.setUnderline(chance(50));
    action_ += pick ? QStringLiteral(": %1").arg(font.toString()) : QStringLiteral(": cancel");
    bool answered = false;
    answer_ = [&answered, pick, font](QWidget* modal) {
        answered = true;
        auto* dialog = qobject_cast<QDialog*>(modal);
        auto* fonts = modal->findChild<QFontDialog*>();
        if (pick && fonts != nullptr) {
            fonts->setCurrentFont(font);
            dialog->accept();
        } else {
            dialog->reject();
        }
    };
    QTest::mouseDClick(preview_.FontPanel, Qt::LeftButton);
    answer_ = nullptr;
    check(answered, QStringLiteral("the font dialog did not open"));
}

void Monkey::view()
{
    action_ = QStringLiteral("the view button");
    if (!preview_.isVisible() || !preview_.ViewBtn->isEnabled() || !generated_)
        return;
    const int before = lineCount(opened_);
    click(preview_.ViewBtn);
    if (!waitFor([&] { return lineCount(opened_) > before; }, QStringLiteral("the browser to be given the page")))
        return;
    QFile page(lastLine(opened_));
    check(page.open(QIODevice::ReadOnly), QStringLiteral("the page %1 cannot be read").arg(page.fileName()));
    QString error;
    const QByteArray expected = oracle_.page(generated_->options() + pageOptions(preview_), generated_->text, &error);
    check(error.isEmpty(), error);
    checkEqual(page.readAll(), expected, QStringLiteral("the page"));
}

void Monkey::about()
{
    action_ = QStringLiteral("the About window");
    bool answered = false;
    answer_ = [&answered](QWidget* modal) {
        answered = true;
        modal->close();
    };
    click(main_.btnAbout);
    answer_ = nullptr;
    check(answered, QStringLiteral("the About window did not open"));
}

void Monkey::codeBoxMenu()
{
    const int roll = static_cast<int>(below(10));
    const char* itemName = roll < 5 ? "CopyAsColouredText" : roll < 7 ? "selectAll" : roll < 8 ? "copy" : nullptr;
    action_ = QStringLiteral("the code box's menu: %1").arg(itemName != nullptr ? QString::fromLatin1(itemName) : QStringLiteral("Esc"));
    QWidget* viewport = main_.memHTML->viewport();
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
    const bool coloured = item == main_.CopyAsColouredText && item->isEnabled();
    if (coloured)
        QGuiApplication::clipboard()->clear();
    if (item != nullptr && item->isEnabled())
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    else
        QTest::keyClick(menu, Qt::Key_Escape);
    if (!waitFor([] { return QApplication::activePopupWidget() == nullptr; }, QStringLiteral("the code box's menu to close")))
        return;
    if (coloured && generated_) {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        check(data != nullptr && data->hasHtml(), QStringLiteral("no coloured letters on the clipboard"));
        if (data != nullptr)
            checkEqual(data->text().toUtf8(), generated_->text.toUtf8(), QStringLiteral("the plain letters of the coloured copy"));
    }
}

// --- checks -------------------------------------------------------------------------------

void Monkey::click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

// Keys go to the active window, as the user's do: when a window manager has left none active
// (after a dialog closed, say), the user first clicks into the main window.
void Monkey::activate()
{
    if (QApplication::activeWindow() != nullptr)
        return;
    main_.activateWindow();
    waitFor([] { return QApplication::activeWindow() != nullptr; }, QStringLiteral("a window of the program to be active"));
}

void Monkey::afterGeneration(bool couldGenerate)
{
    if (!couldGenerate || !generated_)
        return;
    QString error;
    const QByteArray expected = oracle_.run(generated_->options() + QStringList{QStringLiteral("--lines"),
                                            QStringLiteral("--encoding"), QStringLiteral("windows-1251")},
                                            generated_->text, &error);
    check(error.isEmpty(), error);
    checkEqual(QByteArray::fromStdString(main_.memHTML->code()), expected, QStringLiteral("the code box"));
}

void Monkey::checkCopy()
{
    const QStringList styles = styleOptions(main_);
    // The style tags are the current code type's, the lines the generated one's: ombrix-code
    // writes the two of one type only.
    if (!generated_ || (generated_->bbCode != main_.bbCode->isChecked() && !styles.isEmpty()))
        return;
    QString error;
    const QByteArray expected = oracle_.run(generated_->options() + styles, generated_->text, &error);
    check(error.isEmpty(), error);
    checkEqual(QGuiApplication::clipboard()->text().toUtf8(), expected, QStringLiteral("the clipboard"));
}

void Monkey::checkState()
{
    bool answered = false;
    QTimer::singleShot(0, &main_, [&answered] { answered = true; });
    if (!waitFor([&answered] { return answered; }, QStringLiteral("the program to answer")))
        return;
    check(QApplication::activeModalWidget() == nullptr, QStringLiteral("a modal window stayed open"));
    check(QApplication::activePopupWidget() == nullptr, QStringLiteral("a pop-up menu stayed open"));

    const QString text = main_.edText->text();
    check(std::all_of(text.begin(), text.end(), ombrix::platform::isTextCharacter),
          QStringLiteral("the text box holds a character outside the code page"));
    const auto n = text.size();
    check(main_.GenHTML->isEnabled() == (n >= 2) && main_.GenBbCode->isEnabled() == (n >= 2),
          QStringLiteral("generation is %1 for %2 letters").arg(main_.GenHTML->isEnabled()).arg(n));
    check(main_.btnToggleOmbrixType->isEnabled() == (n >= 3), QStringLiteral("the mode button's enabled state"));
    const bool three = main_.btnToggleOmbrixType->isChecked();
    check(!three || n >= 3, QStringLiteral("three-colour mode with %1 letters").arg(n));
    check(main_.midColor->isVisible() == three && main_.MiddleColorPos->isEnabled() == three,
          QStringLiteral("the middle panel and slider do not follow the mode button"));
    if (n >= 3) {
        check(main_.MiddleColorPos->maximum() == n, QStringLiteral("the slider's maximum"));
        const int left = ombrix::middlePanelLeft({main_.begColor->x(), main_.begColor->width()},
                                                 {main_.endColor->x(), main_.endColor->width()}, main_.midColor->width(),
                                                 main_.MiddleColorPos->maximum(), main_.MiddleColorPos->value());
        check(main_.midColor->x() == left, QStringLiteral("the middle panel stands at %1, not %2").arg(main_.midColor->x()).arg(left));
    }
    const bool filled = !main_.memHTML->isEmpty();
    for (const QWidget* control : {static_cast<QWidget*>(main_.btnCopyHTML), static_cast<QWidget*>(main_.btnBld),
                                   static_cast<QWidget*>(main_.btnItl), static_cast<QWidget*>(main_.btnUndrl),
                                   static_cast<QWidget*>(preview_.ViewBtn)})
        check(control->isEnabled() == filled, QStringLiteral("%1 does not follow the code box").arg(control->objectName()));
    const QFont font = preview_.FontPanel->font();
    check(main_.btnBld->isChecked() == font.bold() && main_.btnItl->isChecked() == font.italic()
              && main_.btnUndrl->isChecked() == font.underline(),
          QStringLiteral("the style buttons and the preview's font differ"));
    check(preview_.isVisible() == main_.btnPreview->isChecked(), QStringLiteral("the preview window and its button differ"));
    check(main_.HTML->isChecked() != main_.bbCode->isChecked(), QStringLiteral("not exactly one code type is marked"));
    const QString hint = main_.bbCode->isChecked() ? QStringLiteral("Сгенерировать BBCode (Ctrl+B)")
                                                   : QStringLiteral("Сгенерировать HTML (Ctrl+H)");
    check(main_.btnHTMLize->toolTip() == hint, QStringLiteral("the generate button's hint is '%1'").arg(main_.btnHTMLize->toolTip()));
}

void Monkey::check(bool holds, const QString& what)
{
    ++figures_.checks;
    if (holds || !fault_.isEmpty())
        return;
    ++figures_.faults;
    fault_ = what;
}

void Monkey::checkEqual(const QByteArray& got, const QByteArray& expected, const QString& what)
{
    ++figures_.compared;
    if (got == expected) {
        check(true, what);
        return;
    }
    qsizetype at = 0;
    while (at < got.size() && at < expected.size() && got.at(at) == expected.at(at))
        ++at;
    check(false, QStringLiteral("%1 differs from ombrix-code's at byte %2 of %3/%4: got '%5', expected '%6'")
                     .arg(what)
                     .arg(at)
                     .arg(got.size())
                     .arg(expected.size())
                     .arg(QString::fromUtf8(got.mid(std::max<qsizetype>(0, at - 40), 120)),
                          QString::fromUtf8(expected.mid(std::max<qsizetype>(0, at - 40), 120))));
}

bool Monkey::waitFor(const std::function<bool()>& state, const QString& what)
{
    if (QTest::qWaitFor(state, kPatience))
        return true;
    check(false, QStringLiteral("waited %1 s for %2").arg(kPatience / 1000).arg(what));
    return false;
}

} // namespace monkey
