// SPDX-License-Identifier: MIT
// The preview's "Шрифт" dialog: Esc, pressed wherever the focus is, closes the whole dialog
// once, as Cancel does, and the next opening shows the whole dialog again.
#include "preview/font_color_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using ombrix::preview::FontColorDialog;

class FontDialogTest : public QObject {
    Q_OBJECT
private slots:
    void shouldCloseTheWholeDialogOnOneEsc_data();
    void shouldCloseTheWholeDialogOnOneEsc();
};

namespace {

// Runs `act` once the dialog runs modally; closes a dialog that stays open after it, so that
// a fault shows as a failure and not as a hang. The keys and clicks of `act` are handled
// before it returns.
bool runDialog(FontColorDialog& dialog, const std::function<void(FontColorDialog&)>& act, bool* stayedOpen)
{
    *stayedOpen = true;
    QTimer::singleShot(0, &dialog, [&dialog, act, stayedOpen] {
        if (QApplication::activeModalWidget() == &dialog)
            act(dialog);
        *stayedOpen = dialog.isVisible();
        if (*stayedOpen)
            dialog.reject();
    });
    return dialog.execute();
}

bool insideComboBox(const QWidget* widget)
{
    for (const QObject* above = widget->parent(); above != nullptr; above = above->parent())
        if (qobject_cast<const QComboBox*>(above) != nullptr)
            return true;
    return false;
}

// The list of the font dialog that the user sees with a row reading `text`; null when none.
QListView* listShowing(const QFontDialog& fonts, const QString& text)
{
    for (QListView* list : fonts.findChildren<QListView*>()) {
        const QAbstractItemModel* rows = list->model();
        if (list->isVisible() && rows != nullptr && rows->rowCount() > 0
            && !rows->match(rows->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly).isEmpty())
            return list;
    }
    return nullptr;
}

// The visible line edit of the font dialog that reads `text`; null when none.
QLineEdit* editReading(const QFontDialog& fonts, const QString& text)
{
    for (QLineEdit* edit : fonts.findChildren<QLineEdit*>())
        if (edit->isVisible() && edit->text() == text)
            return edit;
    return nullptr;
}

// The dialog's widgets that a user sees: the font's lists (the family chosen among them, the
// standard sizes) and the size box, the colour row and the buttons. A combo box's pop-up list is shown only when opened.
void verifyWhole(FontColorDialog& dialog, const QFont& chosen)
{
    auto* fonts = dialog.findChild<QFontDialog*>();
    QVERIFY(fonts != nullptr);
    QVERIFY(fonts->isVisible());
    for (const QListView* list : fonts->findChildren<QListView*>())
        QVERIFY(insideComboBox(list) || list->isVisible());
    QVERIFY(listShowing(*fonts, chosen.family()) != nullptr);
    QVERIFY(listShowing(*fonts, QStringLiteral("12")) != nullptr);  // the sizes, a standard one among them
    QVERIFY(editReading(*fonts, QString::number(chosen.pointSize())) != nullptr);
    QVERIFY(dialog.findChild<QComboBox*>(QStringLiteral("colors"))->isVisible());
    QVERIFY(dialog.findChild<QDialogButtonBox*>()->isVisible());
}

} // namespace

void FontDialogTest::shouldCloseTheWholeDialogOnOneEsc_data()
{
    // Where the focus is when Esc is pressed: which of the dialog's widgets gets the key.
    QTest::addColumn<QString>("focus");
    QTest::newRow("the family list") << QStringLiteral("family list");
    QTest::newRow("the size box") << QStringLiteral("size box");
    QTest::newRow("the colour row") << QStringLiteral("colour row");
}

void FontDialogTest::shouldCloseTheWholeDialogOnOneEsc()
{
    QFETCH(QString, focus);
    FontColorDialog dialog(nullptr);
    const QFont chosen(QStringLiteral("DejaVu Sans"), 13);
    dialog.setSelectedFont(chosen);
    dialog.setSelectedColor(Qt::red);

    for (int opening = 1; opening <= 2; ++opening) {
        bool stayedOpen = false;
        const bool confirmed = runDialog(dialog, [&focus, &chosen](FontColorDialog& shown) {
            verifyWhole(shown, chosen);
            const auto& fonts = *shown.findChild<QFontDialog*>();
            QWidget* target = shown.findChild<QComboBox*>(QStringLiteral("colors"));
            if (focus == QLatin1String("family list"))
                target = listShowing(fonts, chosen.family());
            else if (focus == QLatin1String("size box"))
                target = editReading(fonts, QString::number(chosen.pointSize()));
            QVERIFY(target != nullptr);
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Escape);
        }, &stayedOpen);

        QVERIFY2(!stayedOpen, qPrintable(QStringLiteral("opening %1: open after one Esc").arg(opening)));
        QVERIFY(!confirmed);
        QCOMPARE(dialog.selectedFont(), chosen);  // as Cancel: nothing taken
        QCOMPARE(dialog.selectedColor(), QColor(Qt::red));
    }

    // And the opening after that is whole, and takes what OK confirms.
    bool stayedOpen = false;
    const bool confirmed = runDialog(dialog, [&chosen](FontColorDialog& shown) {
        verifyWhole(shown, chosen);
        QTest::mouseClick(shown.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }, &stayedOpen);
    QVERIFY(!stayedOpen);
    QVERIFY(confirmed);
}

QTEST_MAIN(FontDialogTest)
#include "font_dialog_test.moc"
