// SPDX-License-Identifier: MIT
//
// Draws the button pictures of the main window, the folder button of the preview window and the
// program's icon, and writes them as PNG files into the folder named on the command line
// (resources/pictures by default).
//
// Every picture is pixel art: small drawings written out below as rows of characters, one
// character a pixel, and ramps filled column by column. Nothing is antialiased, so the files
// come out the same on every run.
//
// A button picture holds 16 × 16 images side by side; the program that loads it makes the colour
// of its bottom-left pixel transparent. So each button picture is drawn on a background colour
// that none of its drawings uses, and nothing is drawn on its bottom-left pixel.

#include "widgets/program_icon.h"

#include <QColor>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <span>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {

// A drawing: rows of characters, one a pixel; '.' leaves the pixel as it is.
using Art = std::span<const std::string_view>;

// The colour of one character of a drawing.
struct Ink
{
    char key;
    QRgb colour;
};
using Palette = std::span<const Ink>;

constexpr int kCell = 16; // width and height of one image of a button picture

// Backgrounds, made transparent when the picture is loaded.
constexpr QRgb kSilver = 0xFFC0C0C0;
constexpr QRgb kMagenta = 0xFFFF00FF;

// The two colours of a disabled image: the grey shape over its white copy, one pixel down and right.
constexpr QRgb kDisabledGrey = 0xFF919191;
constexpr QRgb kHighlight = 0xFFFFFFFF;

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kNavy = 0xFF1A165D;

// An image of `width` × `height` pixels at 1× (`scale` device pixels to the pixel).
QImage canvas(int width, int height, QRgb background, int scale)
{
    QImage image(width * scale, height * scale, QImage::Format_RGB32);
    image.fill(background);
    return image;
}

QRgb inkOf(Palette palette, char key)
{
    for (const Ink& ink : palette) {
        if (ink.key == key)
            return ink.colour;
    }
    qFatal("draw_pictures: no ink for the character '%c'", key);
}

// Calls `paint(point, key)` for every pixel of the drawing that is not '.', the drawing's
// top-left corner at `origin`.
template <typename Paint>
void forEachPixel(Art art, QPoint origin, Paint paint)
{
    int y = origin.y();
    for (const std::string_view row : art) {
        int x = origin.x();
        for (const char key : row) {
            if (key != '.')
                paint(QPoint(x, y), key);
            ++x;
        }
        ++y;
    }
}

// Paints one pixel of a drawing as a `scale` × `scale` block.
void paintPixel(QImage& image, QPoint at, QRgb colour, int scale)
{
    for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx)
            image.setPixel(at.x() * scale + dx, at.y() * scale + dy, colour);
    }
}

void paintArt(QImage& image, QPoint origin, Art art, Palette palette, int scale)
{
    forEachPixel(art, origin, [&](QPoint at, char key) { paintPixel(image, at, inkOf(palette, key), scale); });
}

// Paints the disabled look of a drawing into the 16 × 16 image at `origin`: its pixels whose
// character is one of `shape` in grey, over a white copy of them one pixel down and right
// (clipped to the image). The drawing's other pixels are left out, so that the fills of a
// many-coloured drawing vanish and its outline remains.
void paintDisabled(QImage& image, QPoint origin, Art art, std::string_view shape, int scale)
{
    const QRect cell(origin, QSize(kCell, kCell));
    const auto paintShape = [&](QPoint offset, QRgb colour) {
        forEachPixel(art, origin + offset, [&](QPoint at, char key) {
            if (shape.find(key) != std::string_view::npos && cell.contains(at))
                paintPixel(image, at, colour, scale);
        });
    };
    paintShape(QPoint(1, 1), kHighlight);
    paintShape(QPoint(0, 0), kDisabledGrey);
}

// A picture of two images, normal and disabled, of one drawing.
QImage normalAndDisabled(Art art, Palette palette, std::string_view shape, QRgb background, int scale)
{
    QImage image = canvas(2 * kCell, kCell, background, scale);
    paintArt(image, QPoint(0, 0), art, palette, scale);
    paintDisabled(image, QPoint(kCell, 0), art, shape, scale);
    return image;
}

// A one-colour glyph ('#') on the normal image, its embossed copy on the disabled one.
QImage glyphPicture(Art art, QRgb colour, QRgb background, int scale)
{
    const Ink ink[] = {{'#', colour}};
    return normalAndDisabled(art, ink, "#", background, scale);
}

// Fills `rect` (in pixels at 1×) column by column of device pixels with the grey levels that
// `level(column, width)` gives, so that a ramp at 2× has twice as many steps.
template <typename Level>
void fillRamp(QImage& image, QRect rect, Level level, int scale = 1)
{
    const QRect device(rect.topLeft() * scale, rect.size() * scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < device.width(); ++i) {
        const int grey = level(i, device.width());
        painter.fillRect(QRect(device.left() + i, device.top(), 1, device.height()), QColor(grey, grey, grey));
    }
}

// --- The generate button ---------------------------------------------------------------------

// Angle brackets round a row of three dots.
constexpr std::string_view kAngleBrackets[] = {
    "................",
    "................",
    "................",
    "....##....##....",
    "...##......##...",
    "..##........##..",
    ".##..........##.",
    "##..##.##.##..##",
    "##..##.##.##..##",
    ".##..........##.",
    "..##........##..",
    "...##......##...",
    "....##....##....",
};

// Square brackets round a row of three dots.
constexpr std::string_view kSquareBrackets[] = {
    "................",
    "................",
    ".####......####.",
    ".####......####.",
    ".##..........##.",
    ".##..........##.",
    ".##..........##.",
    ".##.##.##.##.##.",
    ".##.##.##.##.##.",
    ".##..........##.",
    ".##..........##.",
    ".##..........##.",
    ".####......####.",
    ".####......####.",
};

QImage drawGenHtml(int scale)
{
    return glyphPicture(kAngleBrackets, kNavy, kSilver, scale);
}

QImage drawGenBbCode(int scale)
{
    return glyphPicture(kSquareBrackets, kNavy, kSilver, scale);
}

// --- The code-type button: a small triangle pointing down, 4 × 16 ----------------------------

QImage drawCodeType(int scale)
{
    constexpr std::string_view triangle[] = {"####", ".##."};
    const Ink ink[] = {{'#', kBlack}};
    QImage image = canvas(4, kCell, kMagenta, scale);
    paintArt(image, QPoint(0, 7), triangle, ink, scale);
    return image;
}

// --- The mode button: up, disabled, pressed, down ----------------------------------------------

QImage drawToggleMode(int scale)
{
    // A black frame round a ramp, with a margin of background round the frame; the disabled
    // image is the frame's block in grey over its white copy.
    const QRect frame(1, 2, 14, 12);
    const auto whiteBlackWhite = [](int i, int n) { return ombrix::widgets::rampLevel(i < n / 2 ? i : n - 1 - i, n / 2); };

    QImage image = canvas(4 * kCell, kCell, kMagenta, scale);
    QPainter painter(&image);
    painter.scale(scale, scale);
    for (int index : {0, 2, 3})
        painter.fillRect(frame.translated(index * kCell, 0), QColor::fromRgb(kBlack));
    painter.fillRect(frame.translated(kCell + 1, 1), QColor::fromRgb(kHighlight));
    painter.fillRect(frame.translated(kCell, 0), QColor::fromRgb(kDisabledGrey));
    painter.end();

    const QRect ramp = frame.adjusted(1, 1, -1, -1);
    fillRamp(image, ramp, ombrix::widgets::rampLevel, scale);
    fillRamp(image, ramp.translated(2 * kCell, 0), whiteBlackWhite, scale);
    fillRamp(image, ramp.translated(3 * kCell, 0), whiteBlackWhite, scale);
    return image;
}

// --- The copy button: a sheet and a red arrow into a clipboard ---------------------------------

QImage drawCopy(int scale)
{
    constexpr std::string_view art[] = {
        "KKKK............",
        "KWWWK.....KK....",
        "KWWWWK.KKKGGKKK.",
        "KWLLWK.KOKKKKOK.",
        "KWWWWK.KOWWWWOK.",
        "KWLLWK.KOWLLWOK.",
        "KWWWWK.KOWWWWOK.",
        "KKKKKK.KOWLLWOK.",
        ".......KOWWWWOK.",
        "....R..KOWLLWOK.",
        "....RR.KOWWWWOK.",
        "RRRRRRRKOWLLWOK.",
        "RRRRRRRKOWWWWOK.",
        "....RR.KOOOOOOK.",
        "....R..KKKKKKKK.",
    };
    const Ink ink[] = {
        {'K', kBlack}, {'W', 0xFFFFFFFF}, {'L', 0xFF7F7F7F},
        {'O', 0xFFB87333}, {'G', 0xFFA0A0A0}, {'R', 0xFFE00000},
    };
    return normalAndDisabled(art, ink, "KGR", kMagenta, scale);
}

// --- The style buttons ---------------------------------------------------------------------

QImage drawBold(int scale)
{
    constexpr std::string_view art[] = {
        "................",
        "................",
        "...########.....",
        "....###..###....",
        "....###...###...",
        "....###...###...",
        "....###..###....",
        "....#######.....",
        "....###...###...",
        "....###....###..",
        "....###....###..",
        "....###...###...",
        "...#########....",
    };
    return glyphPicture(art, kBlack, kMagenta, scale);
}

QImage drawItalic(int scale)
{
    constexpr std::string_view art[] = {
        "................",
        "................",
        "......######....",
        "........##......",
        "........##......",
        ".......##.......",
        ".......##.......",
        "......##........",
        "......##........",
        ".....##.........",
        ".....##.........",
        "....##..........",
        "..######........",
    };
    return glyphPicture(art, kBlack, kMagenta, scale);
}

QImage drawUnderline(int scale)
{
    constexpr std::string_view art[] = {
        "................",
        "..####...####...",
        "...##.....##....",
        "...##.....##....",
        "...##.....##....",
        "...##.....##....",
        "...##.....##....",
        "...##.....##....",
        "...##.....##....",
        "....##...##.....",
        ".....#####......",
        "................",
        "..##########....",
    };
    return glyphPicture(art, kBlack, kMagenta, scale);
}

// --- The About button: a yellow i in a blue disc -------------------------------------------------

QImage drawAbout(int scale)
{
    constexpr std::string_view art[] = {
        ".....NNNNNN.....",
        "...NNBBBBBBNN...",
        "..NBBLLBBBBBBN..",
        ".NBLLBBYYBBBBBN.",
        ".NBLBBBYYBBBBBN.",
        "NBBBBBBBBBBBBBBN",
        "NBBBBBYYYBBBBBBN",
        "NBBBBBBYYBBBBBBN",
        "NBBBBBBYYBBBBBBN",
        "NBBBBBBYYBBBBBBN",
        "NBBBBBBYYBBBBBBN",
        ".NBBBBYYYYBBBBN.",
        ".NBBBBBBBBBBBBN.",
        "..NBBBBBBBBBBN..",
        "...NNBBBBBBNN...",
        ".....NNNNNN.....",
    };
    const Ink ink[] = {{'N', 0xFF000080}, {'B', 0xFF1C4FD8}, {'L', 0xFF6F93F0}, {'Y', 0xFFFFE600}};
    QImage image = canvas(kCell, kCell, kMagenta, scale);
    paintArt(image, QPoint(0, 0), art, ink, scale);
    return image;
}

// --- The preview window's folder button: an open folder, 16 × 15 ---------------------------------

QImage drawOpenFolder(int scale)
{
    constexpr std::string_view art[] = {
        "................",
        "................",
        ".KKKK...........",
        "KDDDDK..........",
        "KDDDDDKKKKKKK...",
        "KDDDDDDDDDDDDK..",
        "KDDDDDDDDDDDDK..",
        "KDDKKKKKKKKKKKKK",
        "KDDKHHHHHHHHHHHK",
        "KDKYYYYYYYYYYYK.",
        "KDKYYYYYYYYYYYK.",
        "KKYYYYYYYYYYYK..",
        "KKYYYYYYYYYYYK..",
        "KKKKKKKKKKKKK...",
    };
    const Ink ink[] = {{'K', 0xFF5A3C00}, {'D', 0xFFD8A800}, {'Y', 0xFFFFE060}, {'H', 0xFFFFF4B0}};
    QImage image = canvas(kCell, 15, kMagenta, scale);
    paintArt(image, QPoint(0, 0), art, ink, scale);
    return image;
}

// --- The program's icon: drawn by widgets/program_icon, which the program draws at start ---------

constexpr int kIconSvgSize = 256; // the size the scalable icon is laid out at

// The same icon as SVG, laid out on a 256 × 256 grid: the frame, the white gap and a linear
// gradient from white to black.
QByteArray iconSvg()
{
    const int size = kIconSvgSize;
    const ombrix::widgets::IconGeometry geometry = ombrix::widgets::programIconGeometry(size);
    const int gapInset = geometry.frame;
    const int rampInset = geometry.frame + geometry.gap;
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" viewBox=\"0 0 %1 %1\">\n"
               "  <defs>\n"
               "    <linearGradient id=\"ramp\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\">\n"
               "      <stop offset=\"0\" stop-color=\"#ffffff\"/>\n"
               "      <stop offset=\"1\" stop-color=\"#000000\"/>\n"
               "    </linearGradient>\n"
               "  </defs>\n"
               "  <rect width=\"%1\" height=\"%1\" fill=\"#000000\"/>\n"
               "  <rect x=\"%2\" y=\"%2\" width=\"%3\" height=\"%3\" fill=\"#ffffff\"/>\n"
               "  <rect x=\"%4\" y=\"%4\" width=\"%5\" height=\"%5\" fill=\"url(#ramp)\"/>\n"
               "</svg>\n")
        .arg(size)
        .arg(gapInset)
        .arg(size - 2 * gapInset)
        .arg(rampInset)
        .arg(size - 2 * rampInset)
        .toUtf8();
}

// A button picture, written at 1× as `<name>.png` and at 2× as `<name>@2x.png`.
struct Picture
{
    QString name;
    QImage (*draw)(int scale);
};


bool save(const QImage& image, const QDir& folder, const QString& fileName)
{
    const QString path = folder.filePath(fileName);
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "draw_pictures: cannot write %s\n", qPrintable(path));
    return false;
}

bool saveText(const QByteArray& text, const QDir& folder, const QString& fileName)
{
    QFile file(folder.filePath(fileName));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size())
        return true;
    std::fprintf(stderr, "draw_pictures: cannot write %s\n", qPrintable(file.fileName()));
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"resources/pictures"_s);
    if (!folder.mkpath(u"."_s)) {
        std::fprintf(stderr, "draw_pictures: cannot make the folder %s\n", qPrintable(folder.path()));
        return 1;
    }

    const Picture pictures[] = {
        {u"gen_html"_s, drawGenHtml},
        {u"gen_bbcode"_s, drawGenBbCode},
        {u"code_type"_s, drawCodeType},
        {u"toggle_mode"_s, drawToggleMode},
        {u"copy"_s, drawCopy},
        {u"bold"_s, drawBold},
        {u"italic"_s, drawItalic},
        {u"underline"_s, drawUnderline},
        {u"about"_s, drawAbout},
        {u"open_folder"_s, drawOpenFolder},
    };

    bool ok = true;
    for (const Picture& picture : pictures) {
        ok = save(picture.draw(1), folder, picture.name + u".png"_s) && ok;
        ok = save(picture.draw(2), folder, picture.name + u"@2x.png"_s) && ok;
    }
    for (const int size : ombrix::widgets::programIconSizes)
        ok = save(ombrix::widgets::drawProgramIcon(size), folder, u"ombrix_%1.png"_s.arg(size)) && ok;
    ok = saveText(iconSvg(), folder, u"ombrix.svg"_s) && ok;
    return ok ? 0 : 1;
}
