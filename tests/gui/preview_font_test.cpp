// SPDX-License-Identifier: MIT
// The preview's page font: the main window's style buttons and the font dialog, in step
// both ways.

#include "preview_fixture.h"

using namespace fixture;
using ombrix::mainwindow::MainWindow;
using ombrix::preview::FontColorDialog;
using ombrix::preview::PreviewWindow;

// Drives the main window's style buttons and the preview's font dialog and checks that FontPanel's
// font and the buttons agree, whichever side changed. Qt Test calls initTestCase() once, then
// init() and cleanup() around each test function and data row, so each run starts on fresh windows
// with the start font. The panel's font is the state the tests have in common: they read it after
// a click, or after chooseFont() has driven the modal dialog to Ok or Cancel.
class PreviewFontTest : public QObject, public PreviewFixture {
    Q_OBJECT

private slots:
    void initTestCase() { setUpBrowser(); }
    void init() { openWindows(); }
    void cleanup() { closeWindows(); }

    void shouldSetTheFontStyleFromTheStyleButtons_data();
    void shouldSetTheFontStyleFromTheStyleButtons();
    void shouldSetTheStyleButtonsFromAConfirmedFont();
    void shouldSetTheStyleButtonsAgainWhenTheFontDialogIsCancelled();
    void shouldShowColourAndStrikeOutOnThePanelButNotOnThePage();
};

void PreviewFontTest::shouldSetTheFontStyleFromTheStyleButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("style");  // 0 bold, 1 italic, 2 underline
    QTest::newRow("bold") << QStringLiteral("btnBld") << 0;
    QTest::newRow("italic") << QStringLiteral("btnItl") << 1;
    QTest::newRow("underline") << QStringLiteral("btnUndrl") << 2;
}

void PreviewFontTest::shouldSetTheFontStyleFromTheStyleButtons()
{
    QFETCH(QString, button);
    QFETCH(int, style);
    // Reads the panel afresh on each call, so the same lambda serves after the first click and
    // after the second.
    const auto styles = [this] {
        const QFont font = preview->FontPanel->font();
        return QList<bool>{font.bold(), font.italic(), font.underline()};
    };
    QList<bool> down{false, false, false};
    // The italic row has style 1 and expects {false, true, false}; comparing the whole list also
    // catches a button that touches a neighbour's style.
    down[style] = true;
    generate(QStringLiteral("Ab"));
    auto* styleButton = window->findChild<QToolButton*>(button);

    QTest::mouseClick(styleButton, Qt::LeftButton);
    QCOMPARE(styles(), down);
    QTest::mouseClick(styleButton, Qt::LeftButton);
    QCOMPARE(styles(), (QList<bool>{false, false, false}));
}

void PreviewFontTest::shouldSetTheStyleButtonsFromAConfirmedFont()
{
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        QSKIP("DejaVu Sans (fonts-dejavu-core) is not installed here: the font dialog must find it to choose it");
    chooseFont([](QFontDialog* fonts, QComboBox*) {
        QFont font(QStringLiteral("DejaVu Sans"), 14);
        // The weight comes with the style name, without setBold(), and italic is left out so that
        // one button has to stay up.
        font.setStyleName(QStringLiteral("Bold"));
        font.setUnderline(true);
        fonts->setCurrentFont(font);
    }, QDialogButtonBox::Ok);

    QCOMPARE(preview->FontPanel->font().family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(preview->FontPanel->font().pointSize(), 14);
    QVERIFY(preview->FontPanel->font().bold());
    QVERIFY(preview->FontPanel->font().underline());
    QVERIFY(window->btnBld->isChecked());
    QVERIFY(!window->btnItl->isChecked());
    QVERIFY(window->btnUndrl->isChecked());
}

void PreviewFontTest::shouldSetTheStyleButtonsAgainWhenTheFontDialogIsCancelled()
{
    const QFont before = preview->FontPanel->font();
    // Puts the button out of step with the upright font saved in `before`; cancelling has to bring
    // it back up.
    window->btnItl->setChecked(true);

    // Bold is set in the dialog only, so after Cancel it may reach neither the panel nor btnBld.
    chooseFont([](QFontDialog* fonts, QComboBox*) {
        QFont font = fonts->currentFont();
        font.setBold(true);
        fonts->setCurrentFont(font);
    }, QDialogButtonBox::Cancel);

    QCOMPARE(preview->FontPanel->font(), before);
    QVERIFY(!window->btnBld->isChecked());
    QVERIFY(!window->btnItl->isChecked());
}

void PreviewFontTest::shouldShowColourAndStrikeOutOnThePanelButNotOnThePage()
{
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        QSKIP("DejaVu Sans (fonts-dejavu-core) is not installed here: the font dialog must find it to choose it");
    chooseFont([](QFontDialog* fonts, QComboBox* colors) {
        QFont font(QStringLiteral("DejaVu Sans"), 12);
        font.setStyleName(QStringLiteral("Book"));
        font.setStrikeOut(true);
        fonts->setCurrentFont(font);
        colors->setCurrentIndex(colors->findText(QStringLiteral("Красный")));
    }, QDialogButtonBox::Ok);
    QCOMPARE(preview->FontPanel->textColor(), QColor(Qt::red));
    QVERIFY(preview->FontPanel->font().strikeOut());
    generate(QStringLiteral("Ab"));

    QTest::mouseClick(preview->ViewBtn, Qt::LeftButton);

    QCOMPARE(shell.opened.size(), 1);
    // startPage() writes only a family and a size into the span, so equality byte for byte shows
    // that red and strike-out were left out.
    QCOMPARE(openedPage(),
             startPage("bgcolor=\"#FFFFFF\">", "'DejaVu Sans'; font-size: 12px"));
}

QTEST_MAIN(PreviewFontTest)
#include "preview_font_test.moc"
