// SPDX-License-Identifier: MIT
// The tool-bar pictures under Fusion with a dark palette, as dark desktop themes set it: their
// glyphs keep a legible contrast against what surrounds them, and a disabled image looks
// dimmer than an enabled one. On a light palette the pictures stand on the window as drawn.
// With OMBRIX_SCREENSHOT_DIR set, the screenshots are saved there to be looked at.

#include "main_window_fixture.h"

#include "widgets/speed_button.h"

#include <QDir>
#include <QImage>
#include <QStyleFactory>
#include <QTest>

#include <cmath>
#include <optional>

namespace {

QPalette darkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    dark.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Light, QColor(80, 80, 80));
    dark.setColor(QPalette::Midlight, QColor(66, 66, 66));
    dark.setColor(QPalette::Mid, QColor(44, 44, 44));
    dark.setColor(QPalette::Dark, QColor(30, 30, 30));
    dark.setColor(QPalette::Shadow, QColor(20, 20, 20));
    dark.setColor(QPalette::ToolTipBase, QColor(53, 53, 53));
    dark.setColor(QPalette::ToolTipText, Qt::white);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, QColor(127, 127, 127));
    return dark;
}

// Relative luminance of an sRGB colour, and the contrast ratio of two luminances (1 to 21).
double luminance(QRgb colour)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
}

double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// Image `index` of a 1× button picture; its background (the bottom-left colour) transparent.
QImage drawing(const QString& name, int index)
{
    const QImage picture = QImage(QStringLiteral(":/pictures/%1.png").arg(name)).convertToFormat(QImage::Format_ARGB32);
    const QRgb key = picture.pixel(0, picture.height() - 1);
    QImage image = picture.copy(index * 16, 0, std::min(16, picture.width()), picture.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == key)
                image.setPixel(x, y, qRgba(0, 0, 0, 0));
    return image;
}

// The mean luminance of the screenshot's pixels under the drawing's ink and under its
// transparent background, the drawing placed at `at`.
struct Measure {
    double ink;
    double around;
};

Measure measure(const QImage& shot, QPoint at, const QImage& image)
{
    double ink = 0, around = 0;
    int inkCount = 0, aroundCount = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double l = luminance(shot.pixel(at + QPoint(x, y)));
            if (qAlpha(image.pixel(x, y)) == 255)
                ink += l, ++inkCount;
            else
                around += l, ++aroundCount;
        }
    }
    return {ink / inkCount, around / aroundCount};
}

// Where the button's icon stands: the 16-pixel-high cell centred on the button, as the tool
// button centres its icon (one pixel either way is searched for the best-matching place).
QPoint iconPlace(const QImage& shot, const QWidget* button, const QImage& image)
{
    const QPoint origin = button->mapTo(button->window(), QPoint(0, 0));
    const QPoint centred = origin + QPoint((button->width() - image.width()) / 2, (button->height() - image.height()) / 2);
    QPoint best = centred;
    double bestContrast = -1;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const Measure m = measure(shot, centred + QPoint(dx, dy), image);
            if (const double c = contrast(m.ink, m.around); c > bestContrast)
                bestContrast = c, best = centred + QPoint(dx, dy);
        }
    }
    return best;
}

void save(const QImage& shot, const QString& name)
{
    const QString folder = qEnvironmentVariable("OMBRIX_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        shot.save(QDir(folder).filePath(name));
}

struct Glyph {
    const char* button;
    const char* picture;
};

// The one-colour glyphs of the tool bar: navy brackets, black letters and the black triangle.
constexpr Glyph kGlyphs[] = {{"btnHTMLize", "gen_html"}, {"btnBld", "bold"},     {"btnItl", "italic"},
                             {"btnUndrl", "underline"},  {"sbtnCodeType", "code_type"}};

} // namespace

class DarkPaletteTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        light_ = QApplication::palette();
    }

    void cleanup() { QApplication::setPalette(light_); }

    void paletteIsToldDarkFromLight()
    {
        QVERIFY(ombrix::widgets::isDark(darkPalette()));
        QVERIFY(!ombrix::widgets::isDark(light_));
    }

    void glyphsStayLegibleOnADarkPalette()
    {
        QApplication::setPalette(darkPalette());
        const auto window = fixture::shownMainWindow();
        fixture::typeText(*window, QStringLiteral("ab"));  // enables the generate button
        for (auto* button : {window->btnBld, window->btnItl, window->btnUndrl})
            button->setEnabled(true);
        const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        save(shot, QStringLiteral("dark_enabled.png"));

        for (const Glyph& glyph : kGlyphs) {
            const auto* button = window->findChild<QToolButton*>(QString::fromLatin1(glyph.button));
            QVERIFY(button != nullptr && button->isEnabled());
            const QImage image = drawing(QString::fromLatin1(glyph.picture), 0);
            const Measure m = measure(shot, iconPlace(shot, button, image), image);
            QVERIFY2(contrast(m.ink, m.around) >= 4.5,
                     qPrintable(QStringLiteral("%1: contrast %2").arg(QString::fromLatin1(glyph.button)).arg(contrast(m.ink, m.around))));
        }
        // The window itself keeps the dark theme.
        QVERIFY(luminance(shot.pixel(window->codeGroup->geometry().center())) < 0.1);
    }

    void disabledImagesLookDimmerThanEnabledOnADarkPalette()
    {
        QApplication::setPalette(darkPalette());
        const auto window = fixture::shownMainWindow();
        const QImage disabledShot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        save(disabledShot, QStringLiteral("dark_disabled.png"));
        for (auto* button : {window->btnBld, window->btnItl, window->btnUndrl})
            button->setEnabled(true);
        const QImage enabledShot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);

        const std::pair<const QWidget*, QString> styles[] = {{window->btnBld, QStringLiteral("bold")},
                                                              {window->btnItl, QStringLiteral("italic")},
                                                              {window->btnUndrl, QStringLiteral("underline")}};
        for (const auto& [button, picture] : styles) {
            const QImage enabled = drawing(picture, 0);
            const QImage disabled = drawing(picture, 1);
            const Measure on = measure(enabledShot, iconPlace(enabledShot, button, enabled), enabled);
            const Measure off = measure(disabledShot, iconPlace(disabledShot, button, disabled), disabled);
            QVERIFY2(contrast(off.ink, off.around) < contrast(on.ink, on.around),
                     qPrintable(QStringLiteral("%1: disabled %2, enabled %3")
                                    .arg(picture)
                                    .arg(contrast(off.ink, off.around))
                                    .arg(contrast(on.ink, on.around))));
        }
    }

    void picturesStandOnTheWindowAsDrawnOnALightPalette()
    {
        const auto window = fixture::shownMainWindow();
        window->btnBld->setEnabled(true);
        const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        save(shot, QStringLiteral("light.png"));
        const QImage bold = drawing(QStringLiteral("bold"), 0);
        const QPoint at = iconPlace(shot, window->btnBld, bold);
        const QRgb face = window->btnBld->palette().color(QPalette::Window).rgb();
        for (int y = 0; y < bold.height(); ++y) {
            for (int x = 0; x < bold.width(); ++x) {
                const QRgb expected = qAlpha(bold.pixel(x, y)) == 255 ? bold.pixel(x, y) : face;
                QCOMPARE(shot.pixel(at + QPoint(x, y)) & 0xFFFFFF, expected & 0xFFFFFF);
            }
        }
    }

private:
    QPalette light_;
};

QTEST_MAIN(DarkPaletteTest)
#include "dark_palette_test.moc"
