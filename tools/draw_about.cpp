// SPDX-License-Identifier: MIT
//
// Draws the About window's logo and hand cursor and writes them into the folder named on the
// command line (resources/about by default):
//
//   logo.jpg         250 × 160, baseline JFIF written with libjpeg: "Ombrix" in glossy blue
//                    three-dimensional letters, the initial capital twice as tall as the rest,
//                    a thin spectrum bar beneath the small letters, on white;
//   logo@2x.jpg      the same logo drawn at 500 × 320, for screens scaled by 1.5 or 2;
//   hand_cursor.png  32 × 32, black, white and transparent only: a white hand with a black
//                    outline, the index finger straight up; hot spot (0, 0), kept in the PNG's
//                    "HotSpotX" and "HotSpotY" texts.
//
// The letters come from the DejaVu Sans Bold outlines, so run it where that font is installed.

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <array>
#include <utility>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <jpeglib.h>

using namespace Qt::StringLiterals;

namespace {

constexpr QSize kLogoSize(250, 160);
constexpr int kBaseline = 120;      // where all letters stand
constexpr qreal kCapitalHeight = 90; // the "O"; the small letters' ascenders are half of it
constexpr int kDepth = 6;           // how far the letters reach back, down and to the right

// ---- The letters ------------------------------------------------------------------------

// The outline of `text`, scaled so that its ink is `height` tall and `width` wide (or keeps
// its proportions when `width` is 0), its left edge at `left` and its bottom on the baseline.
QPainterPath letters(const QString& text, qreal left, qreal height, qreal width = 0)
{
    QFont font(u"DejaVu Sans"_s);
    font.setBold(true);
    font.setPixelSize(200);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -10); // set tight, as a logo is
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF ink = path.boundingRect();
    const qreal sy = height / ink.height();
    const qreal sx = width > 0 ? width / ink.width() : sy;
    QTransform place;
    place.translate(left, kBaseline);
    place.scale(sx, sy);
    place.translate(-ink.left(), -ink.bottom());
    return place.map(path);
}

// A soft grey shadow on the white ground, a few pixels below and to the right; `scale` device
// pixels to the logo's pixel.
void drawShadow(QImage& logo, const QPainterPath& shape, int scale)
{
    QImage shadow(logo.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        QPainter p(&shadow);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        p.fillPath(shape.translated(kDepth + 3, kDepth + 4), QColor(20, 30, 60, 110));
    }
    // Three box blurs come close to a Gaussian one.
    const int radius = 2 * scale;
    for (int pass = 0; pass < 3; ++pass) {
        QImage blurred = shadow;
        for (int y = 0; y < shadow.height(); ++y) {
            for (int x = 0; x < shadow.width(); ++x) {
                int sum[4] = {};
                int n = 0;
                for (int dy = -radius; dy <= radius; ++dy) {
                    for (int dx = -radius; dx <= radius; ++dx) {
                        const QPoint at(x + dx, y + dy);
                        if (!shadow.rect().contains(at))
                            continue;
                        const QRgb c = shadow.pixel(at);
                        sum[0] += qRed(c), sum[1] += qGreen(c), sum[2] += qBlue(c), sum[3] += qAlpha(c);
                        ++n;
                    }
                }
                blurred.setPixel(x, y, qRgba(sum[0] / n, sum[1] / n, sum[2] / n, sum[3] / n));
            }
        }
        shadow = blurred;
    }
    QPainter(&logo).drawImage(0, 0, shadow);
}

// The sides of the letters: the outline stepped back device pixel by device pixel, darker the
// deeper.
void drawExtrusion(QPainter& p, const QPainterPath& shape, int scale)
{
    for (int k = kDepth * scale; k >= 1; --k) {
        const int shade = 40 + 12 * (kDepth * scale - k) / scale;
        const qreal offset = static_cast<qreal>(k) / scale;
        p.fillPath(shape.translated(offset, offset), QColor(shade / 4, shade / 2, 70 + shade));
    }
}

// The front of the letters: deep blue, light at the top, with a glossy band over the upper half.
void drawFront(QPainter& p, const QPainterPath& shape)
{
    const QRectF box = shape.boundingRect();
    QLinearGradient body(box.topLeft(), box.bottomLeft());
    body.setColorAt(0.0, QColor(120, 190, 255));
    body.setColorAt(0.45, QColor(30, 110, 230));
    body.setColorAt(0.55, QColor(12, 70, 190));
    body.setColorAt(1.0, QColor(40, 120, 235));
    p.fillPath(shape, body);

    p.save();
    p.setClipPath(shape);
    QPainterPath gloss;
    gloss.addEllipse(QRectF(box.left() - box.width() * 0.2, box.top() - box.height() * 0.55, box.width() * 1.4,
                            box.height() * 1.0));
    QLinearGradient shine(box.topLeft(), QPointF(box.left(), box.top() + box.height() * 0.45));
    shine.setColorAt(0.0, QColor(255, 255, 255, 230));
    shine.setColorAt(1.0, QColor(255, 255, 255, 40));
    p.fillPath(gloss, shine);
    p.restore();

    p.strokePath(shape, QPen(QColor(8, 36, 110), 1.2));
}

// The thin spectrum bar beneath the small letters: magenta, blue, cyan, green, yellow, red.
void drawSpectrum(QPainter& p, const QRectF& bar)
{
    QLinearGradient spectrum(bar.topLeft(), bar.topRight());
    const std::array<QColor, 6> stops{QColor(255, 0, 255), QColor(0, 0, 255), QColor(0, 255, 255),
                                      QColor(0, 255, 0),   QColor(255, 255, 0), QColor(255, 0, 0)};
    for (std::size_t i = 0; i < stops.size(); ++i)
        spectrum.setColorAt(static_cast<qreal>(i) / (stops.size() - 1), stops[i]);
    p.fillRect(bar, spectrum);
}

// One word part in glossy 3D blue: its sides, then its front and gloss over its own height.
void drawGlossy(QPainter& p, const QPainterPath& shape, int scale)
{
    drawExtrusion(p, shape, scale);
    drawFront(p, shape);
}

// The logo, `scale` device pixels to its pixel: 1 for logo.jpg, 2 for logo@2x.jpg.
QImage drawLogo(int scale)
{
    const QPainterPath capital = letters(u"O"_s, 8, kCapitalHeight);
    const qreal smallLeft = capital.boundingRect().right() + 2;
    const QPainterPath small = letters(u"mbrix"_s, smallLeft, kCapitalHeight / 2, 244 - kDepth - smallLeft);

    QImage logo(kLogoSize * scale, QImage::Format_RGB32);
    logo.fill(Qt::white);
    drawShadow(logo, capital.united(small), scale);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    drawGlossy(p, capital, scale);
    drawGlossy(p, small, scale);
    const QRectF smallBox = small.boundingRect();
    drawSpectrum(p, QRectF(smallBox.left(), kBaseline + kDepth + 5, smallBox.width() + kDepth, 4));
    return logo;
}

// ---- The JPEG ---------------------------------------------------------------------------

// Writes `image` as a baseline JFIF of quality 90, without chroma subsampling so that the
// thin bar keeps its colours.
bool writeJpeg(const QImage& image, const QString& fileName)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors); // the default handler ends the program on error: fine here
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(rgb.width());
    cinfo.image_height = static_cast<JDIMENSION>(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    cinfo.comp_info[0].h_samp_factor = 1;
    cinfo.comp_info[0].v_samp_factor = 1;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        auto* row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);

    QFile file(fileName);
    const bool written = file.open(QIODevice::WriteOnly)
                         && file.write(reinterpret_cast<const char*>(buffer), static_cast<qint64>(size))
                                == static_cast<qint64>(size);
    std::free(buffer);
    return written;
}

// ---- The hand cursor --------------------------------------------------------------------

// The hand, one character a pixel: '#' black, '-' white, ' ' transparent; 17 × 22 at the
// top left of the 32 × 32 image. The fingertip is at columns 5 and 6 of the top row.
constexpr std::array<std::string_view, 22> kHand{
    "     ##          ",
    "    #--#         ",
    "    #--#         ",
    "    #--#         ",
    "    #--#         ",
    "    #--###       ",
    "    #--#--###    ",
    "    #--#--#--##  ",
    "    #--#--#--#-# ",
    " ## #--#--#--#--#",
    " #--##--------#-#",
    " #---#----------#",
    "  #-------------#",
    "  #-------------#",
    "   #------------#",
    "   #-----------# ",
    "    #----------# ",
    "    #---------#  ",
    "     #--------#  ",
    "     #--------#  ",
    "     #--------#  ",
    "     ##########  ",
};

QImage drawHandCursor()
{
    QImage cursor(32, 32, QImage::Format_Indexed8);
    cursor.setColorTable({qRgba(0, 0, 0, 0), qRgb(0, 0, 0), qRgb(255, 255, 255)});
    cursor.fill(0);
    for (std::size_t y = 0; y < kHand.size(); ++y) {
        for (std::size_t x = 0; x < kHand[y].size(); ++x) {
            const char c = kHand[y][x];
            if (c != ' ')
                cursor.setPixel(static_cast<int>(x), static_cast<int>(y), c == '#' ? 1 : 2);
        }
    }
    cursor.setText(u"HotSpotX"_s, u"0"_s);
    cursor.setText(u"HotSpotY"_s, u"0"_s);
    return cursor;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication app(argc, argv); // for the fonts
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"resources/about"_s);

    for (const auto& [scale, name] : {std::pair{1, u"logo.jpg"_s}, std::pair{2, u"logo@2x.jpg"_s}}) {
        if (!writeJpeg(drawLogo(scale), folder.filePath(name))) {
            std::fprintf(stderr, "draw_about: cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    if (!drawHandCursor().save(folder.filePath(u"hand_cursor.png"_s), "PNG")) {
        std::fprintf(stderr, "draw_about: cannot write hand_cursor.png\n");
        return 1;
    }
    return 0;
}
