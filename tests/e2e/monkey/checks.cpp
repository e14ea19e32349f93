// SPDX-License-Identifier: MIT
// What the random user checks after its actions: the program answers, the controls follow
// the text, the mode and the code, and what the windows write equals ombrix-code's output.
#include "monkey.h"

#include "core/middle_panel.h"
#include "mainwindow/main_window.h"
#include "platform/codepage.h"
#include "preview/preview_window.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace monkey {

namespace {

// How long a state may take to come, in milliseconds, before its absence is a fault.
constexpr int kPatience = 60'000;

} // namespace

// Runs ombrix-code on the text and options remembered from the last generation and compares its
// bytes with the code box. Without a generation there is nothing to compare.
void Monkey::afterGeneration(bool couldGenerate)
{
    if (!couldGenerate || !generated_)
        return;
    QString error;
    const QByteArray expected = oracle_.run(generated_->options() + QStringList{QStringLiteral("--lines"),
                                            QStringLiteral("--encoding"), QStringLiteral("windows-1251")},
                                            generated_->text, &error);
    // Comes before the comparison because check keeps the first fault: if ombrix-code failed, its
    // own message is reported and not the difference that follows from it.
    check(error.isEmpty(), error);
    checkEqual(QByteArray::fromStdString(main_.codeBox->code()), expected, QStringLiteral("the code box"));
}

void Monkey::checkCopy()
{
    // Styles are read from the window now, while text and options come from the last generation.
    // HTML generated, then BBCode marked with bold on, is therefore skipped; with no style on it
    // is still compared.
    const QStringList styles = styleOptions(main_);
    // The style tags are the current code type's, the lines the generated one's: ombrix-code
    // writes the two of one type only.
    if (!generated_ || (generated_->bbCode != main_.bbCode->isChecked() && !styles.isEmpty()))
        return;
    QString error;
    const QByteArray expected = oracle_.run(generated_->options() + styles, generated_->text, &error);
    check(error.isEmpty(), error);
    // No encoding option is passed in this run, unlike the one for the code box, and the
    // clipboard's text is turned into UTF-8 to match.
    checkEqual(QGuiApplication::clipboard()->text().toUtf8(), expected, QStringLiteral("the clipboard"));
}

// The zero timer fires only when the event loop runs, so its arrival shows that the program still
// handles events. If it does not come, waitFor has recorded the fault and the remaining checks are
// left out.
void Monkey::checkState()
{
    bool answered = false;
    QTimer::singleShot(0, &main_, [&answered] { answered = true; });
    if (!waitFor([&answered] { return answered; }, QStringLiteral("the program to answer")))
        return;
    check(QApplication::activeModalWidget() == nullptr, QStringLiteral("a modal window stayed open"));
    check(QApplication::activePopupWidget() == nullptr, QStringLiteral("a pop-up menu stayed open"));
    checkTextControls();
    checkCodeControls();
}

// The controls that follow the text and the colour mode.
void Monkey::checkTextControls()
{
    const QString text = main_.edText->text();
    check(std::all_of(text.begin(), text.end(), ombrix::platform::isTextCharacter),
          QStringLiteral("the text box holds a character outside the code page"));
    const auto n = text.size();
    // Generation needs two letters, one for each end colour; three-colour mode needs a third for
    // the middle.
    check(main_.GenHTML->isEnabled() == (n >= 2) && main_.GenBbCode->isEnabled() == (n >= 2),
          QStringLiteral("generation is %1 for %2 letters").arg(main_.GenHTML->isEnabled()).arg(n));
    check(main_.btnToggleOmbrixType->isEnabled() == (n >= 3), QStringLiteral("the mode button's enabled state"));
    const bool three = main_.btnToggleOmbrixType->isChecked();
    // An implication: the mode may be off at any length, but when it is on there must be at least
    // three letters. Deleting letters must therefore also switch the mode off.
    check(!three || n >= 3, QStringLiteral("three-colour mode with %1 letters").arg(n));
    check(main_.midColor->isVisible() == three && main_.MiddleColorPos->isEnabled() == three,
          QStringLiteral("the middle panel and slider do not follow the mode button"));
    // With fewer than three letters the slider's range and the middle panel's place are not held
    // to any rule here.
    if (n < 3)
        return;
    check(main_.MiddleColorPos->maximum() == n, QStringLiteral("the slider's maximum"));
    // The expected place is computed from the panels' actual geometry with the core's own
    // function. This checks that the window applies the result, not that the formula is right.
    const int left = ombrix::middlePanelLeft({main_.begColor->x(), main_.begColor->width()},
                                             {main_.endColor->x(), main_.endColor->width()}, main_.midColor->width(),
                                             main_.MiddleColorPos->maximum(), main_.MiddleColorPos->value());
    check(main_.midColor->x() == left, QStringLiteral("the middle panel stands at %1, not %2").arg(main_.midColor->x()).arg(left));
}

// The controls that follow the code box, the styles, the preview and the code type.
void Monkey::checkCodeControls()
{
    const bool filled = !main_.codeBox->isEmpty();
    // The casts give the list one element type; the buttons' own classes may differ and the type
    // could not be deduced.
    for (const QWidget* control : {static_cast<QWidget*>(main_.btnCopyHTML), static_cast<QWidget*>(main_.btnBld),
                                   static_cast<QWidget*>(main_.btnItl), static_cast<QWidget*>(main_.btnUndrl),
                                   static_cast<QWidget*>(preview_.ViewBtn)})
        check(control->isEnabled() == filled, QStringLiteral("%1 does not follow the code box").arg(control->objectName()));
    // The font panel's font carries the chosen styles, so the three buttons must agree with it
    // after either window changes them.
    const QFont font = preview_.FontPanel->font();
    check(main_.btnBld->isChecked() == font.bold() && main_.btnItl->isChecked() == font.italic()
              && main_.btnUndrl->isChecked() == font.underline(),
          QStringLiteral("the style buttons and the preview's font differ"));
    check(preview_.isVisible() == main_.btnPreview->isChecked(), QStringLiteral("the preview window and its button differ"));
    // For two bools, unequal means exactly one is set; both marked and none marked fail alike.
    check(main_.HTML->isChecked() != main_.bbCode->isChecked(), QStringLiteral("not exactly one code type is marked"));
    const QString hint = main_.bbCode->isChecked() ? QStringLiteral("Сгенерировать BBCode (Ctrl+B)")
                                                   : QStringLiteral("Сгенерировать HTML (Ctrl+H)");
    check(main_.generateButton->toolTip() == hint, QStringLiteral("the generate button's hint is '%1'").arg(main_.generateButton->toolTip()));
}

// Counts each call but keeps only the first fault, since later ones often follow from it. While
// fault_ is filled, further failures change neither the text nor the count of faults.
void Monkey::check(bool holds, const QString& what)
{
    ++figures_.checks;
    if (holds || !fault_.isEmpty())
        return;
    ++figures_.faults;
    fault_ = what;
}

// Both outcomes go through check, so a comparison counts among the checks as well as among the
// compared outputs.
void Monkey::checkEqual(const QByteArray& got, const QByteArray& expected, const QString& what)
{
    ++figures_.compared;
    if (got == expected) {
        check(true, what);
        return;
    }
    // Stops at the first differing byte. If one output is the beginning of the other, this is the
    // shorter one's length.
    qsizetype at = 0;
    while (at < got.size() && at < expected.size() && got.at(at) == expected.at(at))
        ++at;
    // The excerpts begin up to 40 bytes before the difference and run for 120: a difference at
    // byte 100 shows bytes 60 to 179, one at byte 10 shows 0 to 119. Both go into a single arg
    // call, so a percent sign and digit in the first excerpt is not taken for a place marker.
    check(false, QStringLiteral("%1 differs from ombrix-code's at byte %2 of %3/%4: got '%5', expected '%6'")
                     .arg(what)
                     .arg(at)
                     .arg(got.size())
                     .arg(expected.size())
                     .arg(QString::fromUtf8(got.mid(std::max<qsizetype>(0, at - 40), 120)),
                          QString::fromUtf8(expected.mid(std::max<qsizetype>(0, at - 40), 120))));
}

// Keeps the event loop running while it polls the state, so the windows go on working, and returns
// as soon as the state holds. After a timeout the fault is already recorded; the caller just has
// to stop.
bool Monkey::waitFor(const std::function<bool()>& state, const QString& what)
{
    if (QTest::qWaitFor(state, kPatience))
        return true;
    check(false, QStringLiteral("waited %1 s for %2").arg(kPatience / 1000).arg(what));
    return false;
}

} // namespace monkey
