// SPDX-License-Identifier: MIT
// The windows' font: Liberation Sans where "MS Sans Serif" is missing; with a wider font in
// its place (only DejaVu installed, say), a smaller size at which every caption and every line
// of code fits the room that its control gives it.

#include "main_window_fixture.h"

#include "platform/codepage.h"
#include "preview/preview_window.h"
#include "widgets/code_view.h"
#include "widgets/font_fit.h"
#include "widgets/form.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

#include <algorithm>
#include <span>
#include <vector>

using ombrix::preview::PreviewWindow;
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

// The size that shaping every caption at every size gives: fitting as it was first written.
int shapedFit(QFont font, std::span<const Caption> captions)
{
    const int own = font.pixelSize();
    for (int size = own; size >= ombrix::widgets::kSmallestPixelSize; --size) {
        font.setPixelSize(size);
        const QFontMetrics metrics(font);
        if (std::all_of(captions.begin(), captions.end(),
                        [&](const Caption& caption) { return metrics.horizontalAdvance(caption.text) <= caption.room; }))
            return size;
    }
    return ombrix::widgets::kSmallestPixelSize;
}

// Texts of the windows' kinds: lines of code, Russian captions, wide letters each used once,
// and texts that only shaping can measure (a combining mark, Arabic, a letter outside the
// Basic Multilingual Plane).
QStringList textsOfKind(const QString& kind, const QFont& font)
{
    if (kind == u"code")
        return ombrix::widgets::widestCodeLines(font);
    if (kind == u"captions")
        return {QStringLiteral(" Фон "), QStringLiteral("Цвет"), QStringLiteral("Изображение"), QStringLiteral("Шрифт..."),
                QStringLiteral("Просмотр"), QStringLiteral(" Текст и цвета "), QStringLiteral(" Код "),
                QStringLiteral("„Ёлка“ — №5, 10 € … ‰ ™"), QStringLiteral("‐ –––––––––– ―")};
    if (kind == u"rare letters")
        return {QStringLiteral("MW@Q%&GOD"), QStringLiteral("ABCEFHKLNPRSTUVXYZ")};
    return {QStringLiteral("Vo\u0301lume"), QStringLiteral("\u0645\u0631\u062D\u0628\u0627 WAVE"),
            QStringLiteral("AV \U0001D400 Ж"), QStringLiteral("a\u200Db\u202Ec\u2028d"), QStringLiteral("ΑΒΓ Ωμέγα"), QStringLiteral("iiiiiiiiiiiiiiiiiiiiii")};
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

    // Each caption gets the room of its own shaped width at the font's size, less `short` pixels:
    // 0 keeps the size, any shortfall makes the fit hang on the captions that fill their room.
    void fittingFontIsTheSizeThatShapingEveryCaptionGives_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("shortfall");
        const QString families[] = {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                                    QStringLiteral("DejaVu Serif"), QStringLiteral("Liberation Mono")};
        for (const QString& family : families)
            for (const int size : {9, 11, 15})
                for (const char* kind : {"code", "captions", "rare letters", "shaped only"})
                    for (const int shortfall : {-3, 0, 1, 2, 12, 40})
                        QTest::addRow("%s %d px, %s, %d short", qPrintable(family), size, kind, shortfall)
                            << family << size << QString::fromLatin1(kind) << shortfall;
    }

    void fittingFontIsTheSizeThatShapingEveryCaptionGives()
    {
        QFETCH(QString, family);
        QFETCH(int, size);
        QFETCH(QString, kind);
        QFETCH(int, shortfall);
        if (!installed(family))
            QSKIP("the font is not installed here");
        const QFont face = font(family, size);
        const QFontMetrics metrics(face);
        std::vector<Caption> captions;
        for (const QString& text : textsOfKind(kind, face))
            captions.push_back({text, metrics.horizontalAdvance(text) - shortfall});
        // Then each caption alone short (of the many lines of code, every fortieth), the others
        // given just their room, as when one line of code is cut.
        std::vector<std::vector<Caption>> sets{captions};
        const std::size_t step = captions.size() > 40 ? 40 : 1;
        for (std::size_t cut = 0; cut < captions.size(); cut += step) {
            std::vector<Caption> one = captions;
            for (std::size_t i = 0; i < one.size(); ++i)
                one[i].room += i == cut ? 0 : shortfall;
            sets.push_back(std::move(one));
        }
        for (const std::vector<Caption>& set : sets) {
            const QFont fitted = ombrix::widgets::fittingFont(face, set);
            QCOMPARE(fitted.pixelSize(), shapedFit(face, set));
            QCOMPARE(fitted.family(), face.family());
        }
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
        PreviewWindow preview(window.get());
        QCOMPARE(preview.font().pixelSize(), ombrix::widgets::formFont().pixelSize());
        QCOMPARE(cutCaptions(&preview), QStringList());
        QCOMPARE(cutCaptions(window.get()), QStringList());
    }

    void aWideFontIsMadeSmallUntilThePreviewsCaptionsFit()
    {
        if (!dejaVuInstalled())
            QSKIP(noDejaVu);
        const auto window = fixture::shownMainWindow();
        PreviewWindow preview(window.get());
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
