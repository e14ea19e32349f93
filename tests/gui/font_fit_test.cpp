// SPDX-License-Identifier: MIT
// The windows' font: Liberation Sans where "MS Sans Serif" is missing; with a wider font in
// its place (only DejaVu installed, say), a smaller size at which every caption and every line
// of code fits the room that its control gives it.

#include "main_window_fixture.h"

#include "platform/codepage.h"
#include "preview/PreviewForm_unit.h"
#include "widgets/code_view.h"
#include "widgets/font_fit.h"
#include "widgets/form.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

using ombrix::widgets::Caption;

namespace {

QFont font(const QString& family, int pixelSize)
{
    QFont chosen(family);
    chosen.setPixelSize(pixelSize);
    return chosen;
}

bool installed(const QString& family) { return QFontDatabase::families().contains(family); }

// The wide font the cases measure: without it, another font would stand in and the widths
// the cases are built on would not hold.
bool dejaVuInstalled() { return installed(QStringLiteral("DejaVu Sans")); }
constexpr const char* noDejaVu = "DejaVu Sans (fonts-dejavu-core) is not installed here: these cases measure it";

// The captions that do not fit their rooms in their controls' fonts, as "text (width > room)".
QStringList cutCaptions(const QWidget* window)
{
    QStringList cut;
    for (const Caption& caption : ombrix::widgets::captionsOf(window)) {
        const int width = QFontMetrics(window->font()).horizontalAdvance(caption.text);
        if (width > caption.room)
            cut << QStringLiteral("%1 (%2 > %3)").arg(caption.text).arg(width).arg(caption.room);
    }
    return cut;
}

} // namespace

class FontFitTest : public QObject {
    Q_OBJECT

private slots:
    void formFontIsLiberationSansWhereTheLayoutsFontIsMissing()
    {
        if (installed(QStringLiteral("MS Sans Serif")) || installed(QStringLiteral("Microsoft Sans Serif")))
            QSKIP("the layout's own font is installed here");
        if (!installed(QStringLiteral("Liberation Sans")))
            QSKIP("fonts-liberation is not installed here");
        const QFont face = ombrix::widgets::formFont();
        QCOMPARE(QFontInfo(face).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(QFontInfo(face).pixelSize(), 11);
    }

    void fittingFontKeepsItsSizeWhenAllFitAndShrinksUntilTheyDo_data()
    {
        if (!dejaVuInstalled())
            QSKIP(noDejaVu);
        QTest::addColumn<int>("room");
        QTest::addColumn<bool>("shrinks");
        const int width = QFontMetrics(font(QStringLiteral("DejaVu Sans"), 11)).horizontalAdvance(QStringLiteral("Изображение"));
        QTest::newRow("room to spare") << width + 5 << false;
        QTest::newRow("just the room") << width << false;
        QTest::newRow("a pixel short") << width - 1 << true;
        QTest::newRow("a third short") << width * 2 / 3 << true;
    }

    void fittingFontKeepsItsSizeWhenAllFitAndShrinksUntilTheyDo()
    {
        QFETCH(int, room);
        QFETCH(bool, shrinks);
        const QFont wide = font(QStringLiteral("DejaVu Sans"), 11);
        const Caption captions[] = {{QStringLiteral("Цвет"), 97}, {QStringLiteral("Изображение"), room}};
        const QFont fitted = ombrix::widgets::fittingFont(wide, captions);
        QCOMPARE(fitted.family(), wide.family());
        QCOMPARE(fitted.pixelSize() < 11, shrinks);
        QVERIFY(QFontMetrics(fitted).horizontalAdvance(QStringLiteral("Изображение")) <= room);
        if (shrinks) {  // the largest size that fits: one pixel more would not
            QFont larger = fitted;
            larger.setPixelSize(fitted.pixelSize() + 1);
            QVERIFY(QFontMetrics(larger).horizontalAdvance(QStringLiteral("Изображение")) > room);
        }
    }

    // A short caption of wide letters that is cut, behind a long one of narrow letters that
    // fits: a guess from the captions' lengths puts the long one first, and the cut one must
    // still make the font smaller.
    void fittingFontShrinksForACutCaptionThatLooksShort()
    {
        if (!dejaVuInstalled())
            QSKIP(noDejaVu);
        const QFont wide = font(QStringLiteral("DejaVu Sans"), 11);
        const QFontMetrics metrics(wide);
        const QString narrow = QStringLiteral("iiiiiiiiiiiiiiii");
        const QString cut = QStringLiteral("ЖЖЖ");
        const Caption captions[] = {{narrow, metrics.horizontalAdvance(narrow) + 1},
                                    {cut, metrics.horizontalAdvance(cut) - 1}};
        const QFont fitted = ombrix::widgets::fittingFont(wide, captions);
        QVERIFY(fitted.pixelSize() < 11);
        QVERIFY(QFontMetrics(fitted).horizontalAdvance(cut) <= captions[1].room);
    }

    void fittingFontStopsAtTheSmallestSize()
    {
        if (!dejaVuInstalled())
            QSKIP(noDejaVu);
        const Caption captions[] = {{QStringLiteral("Изображение"), 3}};
        QCOMPARE(ombrix::widgets::fittingFont(font(QStringLiteral("DejaVu Sans"), 11), captions).pixelSize(),
                 ombrix::widgets::kSmallestPixelSize);
    }

    void layoutsFontLeavesEveryCaptionWhole()
    {
        const auto window = fixture::shownMainWindow();
        TPreviewForm preview(window.get());
        QCOMPARE(preview.font().pixelSize(), ombrix::widgets::formFont().pixelSize());
        QCOMPARE(cutCaptions(&preview), QStringList());
        QCOMPARE(cutCaptions(window.get()), QStringList());
    }

    void aWideFontIsMadeSmallUntilThePreviewsCaptionsFit()
    {
        if (!dejaVuInstalled())
            QSKIP(noDejaVu);
        const auto window = fixture::shownMainWindow();
        TPreviewForm preview(window.get());
        preview.setFont(font(QStringLiteral("DejaVu Sans"), 11));
        QVERIFY(!cutCaptions(&preview).isEmpty());  // "Изображение" is cut at 11 pixels
        ombrix::widgets::fitCaptions(&preview);
        QCOMPARE(cutCaptions(&preview), QStringList());
        QVERIFY(preview.font().pixelSize() < 11);
        QCOMPARE(preview.ImageRadioButton->font(), preview.font());
    }

    // The code box only ever shows the code of what the text box took.
    void widestLinesHoldNoCharacterThatTheTextBoxRefuses()
    {
        const QStringList lines = ombrix::widgets::widestCodeLines(ombrix::widgets::formFont());
        QVERIFY(lines.contains(QStringLiteral("[color=#%1]Ж[/color]").arg(lines.last().mid(8, 6))));
        for (const QString& line : lines)
            for (const QChar letter : line)
                QVERIFY2(ombrix::platform::isTextCharacter(letter), qPrintable(line));
    }

    void everyLineOfCodeFitsTheCodeBox_data()
    {
        QTest::addColumn<QString>("family");
        QTest::newRow("the window's font") << QString();
        QTest::newRow("a wide font") << QStringLiteral("DejaVu Sans");
    }

    void everyLineOfCodeFitsTheCodeBox()
    {
        QFETCH(QString, family);
        if (!family.isEmpty() && !installed(family))
            QSKIP(qPrintable(family + QStringLiteral(" is not installed here: this case measures it")));
        QWidget window;
        window.setFont(family.isEmpty() ? ombrix::widgets::formFont() : font(family, 11));
        window.resize(229, 312);
        auto* code = new ombrix::widgets::CodeView(&window);
        code->setGeometry(5, 147, 217, 160);  // where the code box stands in the main window
        const QStringList lines = ombrix::widgets::widestCodeLines(code->font());
        QVERIFY(lines.contains(QStringLiteral("<font color=\"#%1\">&plusmn;</font>").arg(lines.first().mid(14, 6))));
        ombrix::widgets::keepLinesFitting(code, lines, 2);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const int room = code->viewport()->width() - 4;
        const QFontMetrics metrics(code->font());
        for (const QString& line : lines)
            QVERIFY2(metrics.horizontalAdvance(line) <= room, qPrintable(line));
        if (!family.isEmpty())
            QVERIFY(code->font().pixelSize() < 11);
        QCOMPARE(code->font().family(), window.font().family());
    }
};

QTEST_MAIN(FontFitTest)
#include "font_fit_test.moc"
