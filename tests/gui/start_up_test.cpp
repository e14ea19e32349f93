// SPDX-License-Identifier: MIT
// What start-up does the cheap way gives what the costly way gave: the icon drawn equals its
// installed pictures at every size, the windows' font named by its installed families draws
// as the whole list did, and a preview window made at its first showing is the one made at
// start, told everything that one had been told.
#include "main_window_fixture.h"

#include "preview/preview_window.h"
#include "widgets/form.h"
#include "widgets/program_icon.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <memory>

using ombrix::mainwindow::MainWindow;
using ombrix::preview::PreviewWindow;

namespace {

// QImage's == also compares the pixel format, so both sides go through one format before they are
// compared.
QImage argb(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

// `text` drawn in `font`, black on white.
QImage drawn(const QFont& font, const QString& text)
{
    // The text starts at x = 2, so the 4 extra pixels leave 2 on either side, and two line heights
    // give room to fallback glyphs taller than the font's own. The size comes from the font's
    // metrics, so two fonts that measure `text` differently fail the comparison by size alone.
    QImage image(QFontMetrics(font).horizontalAdvance(text) + 4, 2 * QFontMetrics(font).height(), QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels; without the fill, equal drawings could differ.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.drawText(2, QFontMetrics(font).ascent() + 2, text);
    return image;
}

// What is done to a main window before its preview is shown, in the order of the rows' braces:
// {true, true, false, true} is code, bold and underline.
struct Actions {
    bool generate;
    bool bold;
    bool italic;
    bool underline;
};

void act(MainWindow& window, const Actions& actions)
{
    if (actions.generate) {
        // The text goes in before the click, so that the button has letters to work on.
        fixture::typeText(window, QStringLiteral("Пример"));
        QTest::mouseClick(window.generateButton, Qt::LeftButton);
    }
    const std::pair<ombrix::widgets::SpeedButton*, bool> styles[] = {
        {window.btnBld, actions.bold}, {window.btnItl, actions.italic}, {window.btnUndrl, actions.underline}};
    for (const auto& [button, press] : styles)
        if (press)
            QTest::mouseClick(button, Qt::LeftButton);
}

// Works for either way of making the preview, since it is looked up as a child after the click.
// Null means that there is no such child or that it was not exposed in time.
PreviewWindow* shownPreviewOf(MainWindow& window)
{
    QTest::mouseClick(window.btnPreview, Qt::LeftButton);
    auto* preview = window.findChild<PreviewWindow*>();
    if (preview != nullptr && !QTest::qWaitForWindowExposed(preview))
        return nullptr;
    return preview;
}

} // namespace

// QFETCH and addColumn carry Actions in a QVariant, which needs this at global scope, after the
// complete type.
Q_DECLARE_METATYPE(Actions)

class StartUpTest : public QObject {
    Q_OBJECT

private slots:
    void iconIsItsInstalledPicturesAtEverySize()
    {
        const QIcon icon = ombrix::widgets::programIcon();
        QList<QSize> sizes;
        for (const int size : ombrix::widgets::programIconSizes) {
            sizes.append(QSize(size, size));
            const QImage picture(QStringLiteral(OMBRIX_PICTURES "/ombrix_%1.png").arg(size));
            // A picture that is missing or unreadable loads as a null image; the message then
            // names its size.
            QVERIFY2(!picture.isNull(), qPrintable(QString::number(size)));
            QCOMPARE(argb(icon.pixmap(QSize(size, size)).toImage()), argb(picture));
        }
        // Compares the order as well as the sizes, so an extra, lacking or moved size fails.
        QCOMPARE(icon.availableSizes(), sizes);
    }

    void formFontDrawsAsItsWholeListOfFamilies_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("captions") << QStringLiteral("Текст и цвета: Просмотр омбрикса в браузере");
        QTest::newRow("latin and digits") << QStringLiteral("Gradient 0123456789 &amp; [color=#FF0000]");
        QTest::newRow("glyphs of fallback fonts") << QStringLiteral("→ ★ € ∑ 中文 ﷺ 😀");
    }

    void formFontDrawsAsItsWholeListOfFamilies()
    {
        QFETCH(QString, text);
        QFont asked;
        asked.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                           QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        asked.setPixelSize(11);
        const QFont face = ombrix::widgets::formFont();
        // QFontInfo gives the family really matched, where QFont::family() would repeat the one
        // asked for.
        QCOMPARE(QFontInfo(face).family(), QFontInfo(asked).family());
        QCOMPARE(drawn(face, text), drawn(asked, text));
    }

    void previewMadeAtFirstShowingIsTheOneMadeAtStart_data()
    {
        QTest::addColumn<Actions>("actions");
        QTest::newRow("nothing done") << Actions{false, false, false, false};
        QTest::newRow("code generated") << Actions{true, false, false, false};
        QTest::newRow("code, bold and underlined") << Actions{true, true, false, true};
        QTest::newRow("code, italic") << Actions{true, false, true, false};
    }

    void previewMadeAtFirstShowingIsTheOneMadeAtStart()
    {
        QFETCH(Actions, actions);
        const auto early = fixture::shownMainWindow();
        // Made before the actions, this preview is there while they happen; the main window, as
        // its parent, deletes it.
        early->setPreviewForm(new PreviewWindow(early.get()));
        act(*early, actions);
        PreviewWindow* made = shownPreviewOf(*early);

        const auto late = fixture::shownMainWindow();
        late->makePreviewWhenShown();
        act(*late, actions);
        // Without this check, a preview made too early would pass unnoticed.
        QVERIFY(late->findChild<PreviewWindow*>() == nullptr);
        PreviewWindow* lazy = shownPreviewOf(*late);

        QVERIFY(made != nullptr && lazy != nullptr);
        QVERIFY(lazy->isVisible());
        QCOMPARE(lazy->frameGeometry(), made->frameGeometry());
        // QRect::right() is left + width - 1, so a frame at x = 100, 300 wide, ends at 399 and the
        // preview starts at 400.
        QCOMPARE(lazy->frameGeometry().topLeft(), QPoint(late->frameGeometry().right() + 1, late->frameGeometry().top()));
        QCOMPARE(lazy->ViewBtn->isEnabled(), made->ViewBtn->isEnabled());
        // Checked against the row too, since both previews could agree and still be wrong.
        QCOMPARE(lazy->ViewBtn->isEnabled(), actions.generate);
        QCOMPARE(lazy->FontPanel->font(), made->FontPanel->font());
        QCOMPARE(lazy->FontPanel->font().bold(), actions.bold);
        QCOMPARE(lazy->FontPanel->font().underline(), actions.underline);
        QCOMPARE(argb(lazy->grab().toImage()), argb(made->grab().toImage()));

        lazy->close();  // the close box: the main window's button comes up
        QVERIFY(!late->btnPreview->isChecked());
        QTest::mouseClick(late->btnPreview, Qt::LeftButton);  // and the same window comes back
        // A second preview made by this click would raise the count to 2.
        QCOMPARE(late->findChildren<PreviewWindow*>().size(), 1);
        QVERIFY(lazy->isVisible());
    }
};

QTEST_MAIN(StartUpTest)
#include "start_up_test.moc"
