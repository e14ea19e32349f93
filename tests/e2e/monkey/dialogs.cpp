// SPDX-License-Identifier: MIT
// The random user's actions that open a window: the colour and font dialogs, answered by
// picking or cancelling, the preview page handed to the browser, and the About window.
#include "monkey.h"

#include "mainwindow/main_window.h"
#include "preview/preview_window.h"

#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QFontDatabase>
#include <QFontDialog>
#include <QTest>

namespace monkey {

namespace {

// Counts line ends, so a last line still being written does not count yet. A file that cannot be
// opened counts as 0, which lets view take its count before the first page was ever opened.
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
    // Trimming removes the final line end; without it the last element would be empty. Splitting
    // empty data still gives one element, so constLast has something to return.
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    return QString::fromLocal8Bit(lines.constLast());
}

} // namespace

// Double-clicks `panel`, whose colour dialog the user answers: a random colour picked, or
// cancelled by Esc or the close box. Returns the colour picked, or nothing.
std::optional<QColor> Monkey::answerColourDialog(ombrix::widgets::Panel* panel)
{
    const QColor colour(static_cast<int>(below(256)), static_cast<int>(below(256)), static_cast<int>(below(256)));
    // Rolls 0 to 6 pick the colour, 7 and 8 press Esc, and 9 closes the window. The roll is drawn
    // before the dialog opens, so that the action's description can already name the answer.
    const int roll = static_cast<int>(below(10));
    action_ = QStringLiteral("the colour dialog of %1: %2")
                  .arg(panel->objectName(), roll < 7 ? colour.name() : roll < 9 ? QStringLiteral("Esc") : QStringLiteral("close"));
    bool answered = false;
    // Must be set before the double click, because the dialog is answered while that call is still
    // running. It refers to a local variable, so it is cleared again before this method returns.
    answer_ = [&answered, roll, colour](QWidget* modal) {
        answered = true;
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        if (dialog != nullptr && roll < 7) {
            dialog->setCurrentColor(colour);
            dialog->accept();
        } else if (roll < 9) {
            // A modal window that is not a colour dialog also gets here on rolls 0 to 6, so it is
            // dismissed and does not stay open.
            QTest::keyClick(modal, Qt::Key_Escape);
        } else {
            modal->close();
        }
    };
    QTest::mouseDClick(panel, Qt::LeftButton);
    answer_ = nullptr;
    check(answered, QStringLiteral("the colour dialog did not open"));
    return roll < 7 ? std::optional(colour) : std::nullopt;
}

void Monkey::chooseColour()
{
    std::vector<ombrix::widgets::Panel*> panels{main_.begColor, main_.endColor};
    // The middle panel joins the choice only while it can be seen and clicked.
    if (main_.midColor->isVisible())
        panels.push_back(main_.midColor);
    ombrix::widgets::Panel* panel = panels[below(panels.size())];
    const ombrix::TColor before = panel->color();
    const std::optional<QColor> picked = answerColourDialog(panel);
    // A cancelled dialog must leave the panel's colour as it was, so the colour from before the
    // click is what is expected then.
    const ombrix::TColor expected = picked ? ombrix::widgets::fromQColor(*picked) : before;
    check(panel->color() == expected, QStringLiteral("the panel holds %1").arg(ombrix::widgets::colourName(panel->color())));
}

// Does nothing while the preview or its colour panel is out of reach. The picked colour is not
// compared here; it shows in the page that view checks later, through the preview's page options.
void Monkey::chooseBackground()
{
    action_ = QStringLiteral("the background colour dialog");
    if (preview_.isVisible() && preview_.BgColor->isEnabled())
        answerColourDialog(preview_.BgColor);
}

void Monkey::chooseFont()
{
    action_ = QStringLiteral("the font dialog");
    if (!preview_.isVisible())
        return;
    // Built once and sorted, so that the same fonts give the same eight candidates in the same
    // order, whatever order the font database lists them in.
    static const QStringList families = [] {
        QStringList all = QFontDatabase::families();
        all.sort();
        return all.mid(0, 8);
    }();
    // Sizes run from 6 to 45 points.
    QFont font(families.isEmpty() ? QStringLiteral("Liberation Sans") : families.at(static_cast<qsizetype>(below(families.size()))),
               6 + static_cast<int>(below(40)));
    font.setBold(chance(50));
    font.setItalic(chance(50));
    font.setUnderline(chance(50));
    // Rolls 0 to 5 accept the font, 6 and 7 press Esc, 8 rejects, and 9 closes the window.
    const int roll = static_cast<int>(below(10));
    action_ += roll < 6 ? QStringLiteral(": %1").arg(font.toString())
               : roll < 8 ? QStringLiteral(": Esc") : roll < 9 ? QStringLiteral(": cancel") : QStringLiteral(": close");
    bool answered = false;
    bool whole = false;
    // Esc goes where the user's key goes: to the control that has the focus in the dialog, once
    // the dialog has it.
    answer_ = [this, &answered, &whole, roll, font](QWidget* modal) {
        answered = true;
        auto* dialog = qobject_cast<QDialog*>(modal);
        // The font dialog is looked for among the modal window's children, as findChild does not
        // consider the window itself. Whether it is there and visible is kept apart from whether a
        // window opened, so the two faults have separate messages.
        auto* fonts = modal->findChild<QFontDialog*>();
        whole = fonts != nullptr && fonts->isVisible();
        if (roll < 6 && fonts != nullptr) {
            fonts->setCurrentFont(font);
            dialog->accept();
        } else if (roll < 8) {
            const auto focusedInside = [modal] {
                QWidget* focused = QApplication::focusWidget();
                return focused != nullptr && modal->isAncestorOf(focused);
            };
            // Waits inside the handler, with events still being processed. If the focus never
            // arrives, the fault is recorded and the dialog is rejected all the same, since the
            // double click that opened it would otherwise not return.
            if (waitFor(focusedInside, QStringLiteral("the font dialog to take the focus")))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else
                dialog->reject();
        } else if (roll < 9) {
            dialog->reject();
        } else {
            modal->close();
        }
    };
    QTest::mouseDClick(preview_.FontPanel, Qt::LeftButton);
    answer_ = nullptr;
    check(answered, QStringLiteral("the font dialog did not open"));
    check(whole, QStringLiteral("the font dialog opened without its font list"));
}

void Monkey::view()
{
    action_ = QStringLiteral("the view button");
    if (!preview_.isVisible() || !preview_.ViewBtn->isEnabled() || !generated_)
        return;
    // Taken before the click, as the page counts as handed over once the file has more lines than
    // this.
    const int before = lineCount(opened_);
    click(preview_.ViewBtn);
    if (!waitFor([&] { return lineCount(opened_) > before; }, QStringLiteral("the browser to be given the page")))
        return;
    QFile page(lastLine(opened_));
    check(page.open(QIODevice::ReadOnly), QStringLiteral("the page %1 cannot be read").arg(page.fileName()));
    QString error;
    // The page is built from the remembered generation plus the preview's present settings, so it
    // has to match even if the text box was edited since.
    const QByteArray expected = oracle_.page(generated_->options() + pageOptions(preview_), generated_->text, &error);
    check(error.isEmpty(), error);
    checkEqual(page.readAll(), expected, QStringLiteral("the page"));
}

void Monkey::about()
{
    action_ = QStringLiteral("the About window");
    bool answered = false;
    // Closing is the only answer this window needs; the flag tells a window that opened from a
    // click that did nothing.
    answer_ = [&answered](QWidget* modal) {
        answered = true;
        modal->close();
    };
    click(main_.btnAbout);
    answer_ = nullptr;
    check(answered, QStringLiteral("the About window did not open"));
}

} // namespace monkey
