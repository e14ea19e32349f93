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

// The dialog's widgets that a user sees: the font list, the colour row and the buttons.
void verifyWhole(FontColorDialog& dialog)
{
    auto* fonts = dialog.findChild<QFontDialog*>();
    QVERIFY(fonts != nullptr);
    QVERIFY(fonts->isVisible());
    const QList<QListView*> lists = fonts->findChildren<QListView*>();
    QCOMPARE(lists.size(), 3);  // family, style and size
    for (const QListView* list : lists)
        QVERIFY(list->isVisible());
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
        const bool confirmed = runDialog(dialog, [&focus](FontColorDialog& shown) {
            verifyWhole(shown);
            auto* fonts = shown.findChild<QFontDialog*>();
            QWidget* target = shown.findChild<QComboBox*>(QStringLiteral("colors"));
            if (focus == QLatin1String("family list"))
                target = fonts->findChildren<QListView*>().value(0);
            else if (focus == QLatin1String("size box"))
                target = fonts->findChildren<QLineEdit*>().value(2);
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
    const bool confirmed = runDialog(dialog, [](FontColorDialog& shown) {
        verifyWhole(shown);
        QTest::mouseClick(shown.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }, &stayedOpen);
    QVERIFY(!stayedOpen);
    QVERIFY(confirmed);
}

QTEST_MAIN(FontDialogTest)
#include "font_dialog_test.moc"
