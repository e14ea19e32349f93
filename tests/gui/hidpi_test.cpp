// SPDX-License-Identifier: MIT
// The windows on a scaled screen: ctest runs this test at QT_SCALE_FACTOR 1, 1.25, 1.5 and 2.
// At 1 and 2 every button picture on screen is its drawing at that ratio, pixel for
// pixel (a smooth upscale of the 1× drawing would not be); at every ratio each bevel and
// divider shows all its edges, each as wide as the one opposite.

#include "main_window_fixture.h"

#include "about/about_window.h"
#include "platform/jpeg_image.h"
#include "preview/DefBrowserIcon.h"
#include "preview/preview_window.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

using ombrix::about::AboutWindow;
using ombrix::preview::PreviewWindow;

namespace {

// The highest ratio of the connected screens, fixed by the time the tests run. Each size the tests
// work out in device pixels goes through it.
qreal ratio() { return qApp->devicePixelRatio(); }

// The pictures are drawn at 1× and 2×: at those ratios a picture on screen is its drawing.
bool drawnRatio() { return ratio() == 1 || ratio() == 2; }

// A grab of the whole window at the screen's ratio, so that children sit where they do on screen.
QImage screenshot(QWidget* window)
{
    // RGB32 has no transparency, so colours compare directly once the top byte is masked off. The
    // image counts in device pixels: pixel() and copy() on it take device coordinates, not logical
    // ones.
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The device pixels that `control` covers in a screenshot of its window, rounded outwards.
QRect deviceRect(const QWidget* control)
{
    // The position is taken relative to the window, because the screenshot starts at the window's
    // top left corner.
    const QRect logical(control->mapTo(control->window(), QPoint(0, 0)), control->size());
    const qreal r = ratio();
    // QRect includes both corner points, so the far edge is worked out as right() + 1, rounded up,
    // and stepped back by one. A control at x 5, 3 wide, at ratio 1.5 runs from 7.5 to 12 and
    // gives the pixels 7 to 11.
    return QRect(QPoint(int(logical.left() * r), int(logical.top() * r)),
                 QPoint(int(std::ceil((logical.right() + 1) * r)) - 1, int(std::ceil((logical.bottom() + 1) * r)) - 1));
}

// Image `index` of the drawing `resource` (16 pixels wide at 1×), its background (the colour
// of the bottom-left pixel) made transparent.
QImage drawing(const QString& resource, int index, int scale)
{
    QImage picture(resource);
    // This format gives every pixel an alpha value of its own, which the loop below needs in order
    // to clear pixels. The key is read after the conversion, so both sides of the comparison have
    // the same form.
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    // The key comes from the whole strip before it is cut, so each image in it is cleared by the
    // same colour.
    const QRgb key = picture.pixel(0, picture.height() - 1);
    // The images lie side by side: image 1 at scale 2 starts at x 32 and is 32 wide. A picture
    // narrower than one image is taken at its full width.
    const int width = std::min(16 * scale, picture.width());
    QImage image = picture.copy(index * width, 0, width, picture.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == key)
                image.setPixel(x, y, qRgba(0, 0, 0, 0));
    return image;
}

// Where in `area` of `shot` every opaque pixel of `image` is found exactly; none when nowhere.
std::optional<QPoint> find(const QImage& shot, const QRect& area, const QImage& image)
{
    // bottom() is the last row inside the area, hence the + 1. An area of 24 rows starting at 0
    // lets a 16-pixel image begin at rows 0 to 8.
    for (int top = area.top(); top + image.height() <= area.bottom() + 1; ++top) {
        for (int left = area.left(); left + image.width() <= area.right() + 1; ++left) {
            // Pixels that are not fully opaque are passed over, since the button's own background
            // shows through there. The first difference ends both inner loops, which keeps the
            // search over all positions quick.
            bool same = true;
            for (int y = 0; same && y < image.height(); ++y)
                for (int x = 0; same && x < image.width(); ++x)
                    if (qAlpha(image.pixel(x, y)) == 255)
                        same = (shot.pixel(left + x, top + y) & 0xFFFFFF) == (image.pixel(x, y) & 0xFFFFFF);
            if (same)
                return QPoint(left, top);
        }
    }
    return std::nullopt;
}

// The runs of equal colours along a line of pixels: (colour, length) in order.
using Runs = std::vector<std::pair<QRgb, int>>;

// Reads `count` pixels from `from`, moving by `step`: (1, 0) goes right, (0, 1) goes down. Colours
// are stored without their alpha byte, so a colour looked up in the result has to be masked the
// same way. Pixels A, A, B give (A, 2), (B, 1).
Runs runsAlong(const QImage& shot, QPoint from, QPoint step, int count)
{
    Runs runs;
    for (int i = 0; i < count; ++i) {
        const QRgb colour = shot.pixel(from + i * step) & 0xFFFFFF;
        // The empty check comes first because back() must not be called on an empty vector.
        if (!runs.empty() && runs.back().first == colour)
            ++runs.back().second;
        else
            runs.emplace_back(colour, 1);
    }
    return runs;
}

QString describe(const Runs& runs)
{
    // Text for failure messages: a run of two pixels of 0x00C800 reads "00c800×2", with the colour
    // padded to six digits.
    QStringList parts;
    for (const auto& [colour, length] : runs)
        parts << QStringLiteral("%1×%2").arg(colour, 6, 16, QChar(u'0')).arg(length);
    return parts.join(u' ');
}

// The run of `colour` that comes right before the run at `index`, and its length; 0 when the
// colour there is another.
int lengthBefore(const Runs& runs, std::size_t index, QRgb colour)
{
    // The index is tested before it is lowered, as it is unsigned and 0 - 1 would wrap round to a
    // huge number.
    return index >= 1 && runs[index - 1].first == colour ? runs[index - 1].second : 0;
}

int lengthAfter(const Runs& runs, std::size_t index, QRgb colour)
{
    return index + 1 < runs.size() && runs[index + 1].first == colour ? runs[index + 1].second : 0;
}

} // namespace

// Qt reads the scale factor when the application starts, so one run covers one ratio. The tests
// that look for a drawing pixel for pixel skip the ratios between 1 and 2; the logo, icon, bevel
// and divider tests run at every ratio.
class HiDpiTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qInfo("device pixel ratio %g", ratio());
        // When this fails Qt Test runs none of the tests below, whose arithmetic expects a ratio
        // of 1 or more.
        QVERIFY(ratio() >= 1);
    }

    void buttonPicturesAreTheirDrawingsAtTheScreensRatio_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("picture");
        // The place in the picture's strip: the rows for disabled buttons expect image 1, the
        // others image 0.
        QTest::addColumn<int>("image");
        // Whether the test enables the button itself before the grab. The rows with false look at
        // it in the state a new window gives it.
        QTest::addColumn<bool>("enable");
        QTest::newRow("about") << "btnAbout" << "about" << 0 << false;
        QTest::newRow("mode, up") << "btnToggleOmbrixType" << "toggle_mode" << 0 << true;
        QTest::newRow("mode, disabled") << "btnToggleOmbrixType" << "toggle_mode" << 1 << false;
        QTest::newRow("generate, disabled") << "btnHTMLize" << "gen_html" << 1 << false;
        QTest::newRow("copy, disabled") << "btnCopyHTML" << "copy" << 1 << false;
        QTest::newRow("bold") << "btnBld" << "bold" << 0 << true;
        QTest::newRow("italic, disabled") << "btnItl" << "italic" << 1 << false;
        QTest::newRow("underline") << "btnUndrl" << "underline" << 0 << true;
        QTest::newRow("code type") << "sbtnCodeType" << "code_type" << 0 << false;
    }

    void buttonPicturesAreTheirDrawingsAtTheScreensRatio()
    {
        QFETCH(QString, button);
        QFETCH(QString, picture);
        QFETCH(int, image);
        QFETCH(bool, enable);
        if (!drawnRatio())
            QSKIP("the pictures are drawn at 1x and 2x only");
        const auto window = fixture::shownMainWindow();
        auto* control = window->findChild<QToolButton*>(button);
        QVERIFY(control != nullptr);
        if (enable)
            control->setEnabled(true);
        const int scale = qRound(ratio());
        const QString name = scale == 1 ? picture : picture + QStringLiteral("@2x");
        const QImage expected = drawing(QStringLiteral(":/pictures/%1.png").arg(name), image, scale);
        // Checked before the search, because find() would report an image without pixels as found
        // at the first position it tries.
        QCOMPARE(expected.height(), 16 * scale);
        // Only the button's own rectangle is searched, so the same picture on a neighbour does not
        // count. Where in the button it sits is left open.
        const auto at = find(screenshot(window.get()), deviceRect(control), expected);
        QVERIFY2(at.has_value(), qPrintable(QStringLiteral("%1 does not show %2 pixel for pixel").arg(button, name)));
    }

    void folderPictureIsItsDrawingAtTheScreensRatio()
    {
        if (!drawnRatio())
            QSKIP("the pictures are drawn at 1x and 2x only");
        const auto window = fixture::shownMainWindow();
        // Declared after the main window, so it is destroyed before the window it was given.
        PreviewWindow preview(window.get());
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        preview.btnOpenImage->setEnabled(true);
        const int scale = qRound(ratio());
        const QImage expected = drawing(scale == 1 ? QStringLiteral(":/pictures/open_folder.png")
                                                   : QStringLiteral(":/pictures/open_folder@2x.png"),
                                        0, scale);
        QVERIFY(find(screenshot(&preview), deviceRect(preview.btnOpenImage), expected).has_value());
    }

    void logoIsDrawnForTheScreensRatio()
    {
        AboutWindow form(nullptr);
        const QPixmap shown = form.LogoImage->pixmap();
        // At 1.25 and 1.5 the 2× logo is expected as well, to be scaled down rather than up.
        const bool scaled = ratio() > 1;
        QCOMPARE(shown.devicePixelRatio(), scaled ? 2.0 : 1.0);
        // The label keeps its logical size at every ratio: 500×320 pixels at a pixmap ratio of 2
        // also cover 250×160.
        QCOMPARE(form.LogoImage->size(), QSize(250, 160));

        QFile file(scaled ? QStringLiteral(":/about/logo@2x.jpg") : QStringLiteral(":/about/logo.jpg"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        ombrix::platform::JpegImage logo;
        logo.loadFromMemory(file.readAll());
        QCOMPARE(logo.image().size(), scaled ? QSize(500, 320) : QSize(250, 160));
        QImage pixels = shown.toImage().convertToFormat(QImage::Format_RGB32);
        // QCOMPARE on images looks at their device pixel ratio too; with it set to 1 only the size
        // and the pixels decide.
        pixels.setDevicePixelRatio(1);
        QCOMPARE(pixels, logo.image().convertToFormat(QImage::Format_RGB32));

        if (ratio() == 2) {  // on screen, the letters' edges are the 2× drawing's own pixels
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            // copy() takes device pixels, so the logo's 250×160 at the window's top left corner is
            // 500×320 here.
            QImage shot = screenshot(&form).copy(0, 0, 500, 320);
            shot.setDevicePixelRatio(1);
            QCOMPARE(shot, logo.image().convertToFormat(QImage::Format_RGB32));
        }
    }

    void browserIconIsTakenAtTheScreensRatio()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Larger than the 32 pixels needed at ratio 2, so the icon is scaled down at each ratio
        // under test.
        QImage big(64, 64, QImage::Format_ARGB32);
        big.fill(Qt::blue);
        const QString path = folder.filePath(QStringLiteral("browser.png"));
        QVERIFY(big.save(path));

        ombrix::platform::BrowserIcon source;
        source.file = QFile::encodeName(path).toStdString();
        const QPixmap icon = DefBrowserIcon::smallPixmap(source);
        QCOMPARE(icon.devicePixelRatio(), ratio());
        // That is 16, 20, 24 and 32 pixels at the ratios 1, 1.25, 1.5 and 2, and 16 logical pixels
        // each time.
        QCOMPARE(icon.size(), QSize(qRound(16 * ratio()), qRound(16 * ratio())));
        QCOMPARE(icon.deviceIndependentSize(), QSizeF(16, 16));
    }

    void panelBevelsShowEveryEdge_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::newRow("start colour") << "begColor";
        QTest::newRow("end colour") << "endColor";  // its left edge lies on a half pixel at 1.5
    }

    void panelBevelsShowEveryEdge()
    {
        QFETCH(QString, panel);
        const auto window = fixture::shownMainWindow();
        auto* control = window->findChild<ombrix::widgets::Panel*>(panel);
        QVERIFY(control != nullptr);
        // A colour of the test's own, so that the run of the fill can be told from the bevel's
        // lines and found by its colour.
        const QColor fill(0, 200, 0);
        control->setColor(ombrix::widgets::fromQColor(fill));
        const QRgb light = control->palette().color(QPalette::Light).rgb() & 0xFFFFFF;
        const QRgb dark = control->palette().color(QPalette::Dark).rgb() & 0xFFFFFF;
        const QRgb green = fill.rgb() & 0xFFFFFF;
        // With equal colours the two lines of a bevel would merge into one run and their widths
        // could not be told apart.
        QVERIFY(light != dark);

        const QImage shot = screenshot(window.get());
        // Two more device pixels on each side keep the outer lines in view along with a little of
        // what surrounds the panel.
        const QRect area = deviceRect(control).adjusted(-2, -2, 2, 2);
        const QPoint middle = area.center();
        const Runs across = runsAlong(shot, QPoint(area.left(), middle.y()), QPoint(1, 0), area.width());
        const Runs down = runsAlong(shot, QPoint(middle.x(), area.top()), QPoint(0, 1), area.height());
        for (const Runs& runs : {across, down}) {
            const auto fillRun = std::find_if(runs.begin(), runs.end(), [&](const auto& run) { return run.first == green; });
            QVERIFY2(fillRun != runs.end(), qPrintable(describe(runs)));
            // With runs of surroundings 2, light 2, dark 2, green 40, light 2, dark 2,
            // surroundings 2, i is 3 and all four widths below come out as 2.
            const auto i = static_cast<std::size_t>(fillRun - runs.begin());
            // Raised outside, lowered inside: light, dark, the colour, light, dark.
            const int innerBefore = lengthBefore(runs, i, dark);
            // The outer line is looked up only when the inner one was found; that also proves i is
            // at least 1, so i - 1 cannot wrap.
            const int outerBefore = innerBefore > 0 ? lengthBefore(runs, i - 1, light) : 0;
            const int innerAfter = lengthAfter(runs, i, light);
            const int outerAfter = innerAfter > 0 ? lengthAfter(runs, i + 1, dark) : 0;
            QVERIFY2(innerBefore > 0 && outerBefore > 0 && innerAfter > 0 && outerAfter > 0, qPrintable(describe(runs)));
            QVERIFY2(innerBefore == innerAfter && outerBefore == outerAfter && innerBefore == outerBefore,
                     qPrintable(describe(runs)));
        }
    }

    void dividersShowBothLines()
    {
        const auto window = fixture::shownMainWindow();
        const QImage shot = screenshot(window.get());
        for (const char* name : {"ToolButton1", "ToolButton3", "ToolButton4"}) {
            const auto* divider = window->findChild<QWidget*>(QString::fromLatin1(name));
            QVERIFY(divider != nullptr);
            const QRgb light = divider->palette().color(QPalette::Light).rgb() & 0xFFFFFF;
            const QRgb dark = divider->palette().color(QPalette::Dark).rgb() & 0xFFFFFF;
            const QRect area = deviceRect(divider);
            // One row of pixels through the divider's middle is enough, since its two lines run
            // from top to bottom.
            const Runs runs = runsAlong(shot, QPoint(area.left(), area.center().y()), QPoint(1, 0), area.width());
            const auto line = std::find_if(runs.begin(), runs.end(), [&](const auto& run) { return run.first == dark; });
            QVERIFY2(line != runs.end(), qPrintable(QString::fromLatin1(name) + u' ' + describe(runs)));
            const auto i = static_cast<std::size_t>(line - runs.begin());
            // The light line must follow the dark one directly and be as wide. A missing one
            // counts as 0, which never equals a run's length of at least 1.
            QVERIFY2(lengthAfter(runs, i, light) == line->second, qPrintable(QString::fromLatin1(name) + u' ' + describe(runs)));
        }
    }
};

// The macro creates the QApplication before the test object. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(HiDpiTest)
#include "hidpi_test.moc"
