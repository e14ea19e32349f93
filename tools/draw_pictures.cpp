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

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>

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

QImage canvas(int width, int height, QRgb background)
{
    QImage image(width, height, QImage::Format_RGB32);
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

void paintArt(QImage& image, QPoint origin, Art art, Palette palette)
{
    forEachPixel(art, origin, [&](QPoint at, char key) { image.setPixel(at, inkOf(palette, key)); });
}

// Paints the disabled look of a drawing into the 16 × 16 image at `origin`: its pixels whose
// character is one of `shape` in grey, over a white copy of them one pixel down and right
// (clipped to the image). The drawing's other pixels are left out, so that the fills of a
// many-coloured drawing vanish and its outline remains.
void paintDisabled(QImage& image, QPoint origin, Art art, std::string_view shape)
{
    const QRect cell(origin, QSize(kCell, kCell));
    const auto paintShape = [&](QPoint offset, QRgb colour) {
        forEachPixel(art, origin + offset, [&](QPoint at, char key) {
            if (shape.find(key) != std::string_view::npos && cell.contains(at))
                image.setPixel(at, colour);
        });
    };
    paintShape(QPoint(1, 1), kHighlight);
    paintShape(QPoint(0, 0), kDisabledGrey);
}

// A picture of two images, normal and disabled, of one drawing.
QImage normalAndDisabled(Art art, Palette palette, std::string_view shape, QRgb background)
{
    QImage image = canvas(2 * kCell, kCell, background);
    paintArt(image, QPoint(0, 0), art, palette);
    paintDisabled(image, QPoint(kCell, 0), art, shape);
    return image;
}

// A one-colour glyph ('#') on the normal image, its embossed copy on the disabled one.
QImage glyphPicture(Art art, QRgb colour, QRgb background)
{
    const Ink ink[] = {{'#', colour}};
    return normalAndDisabled(art, ink, "#", background);
}

// Grey level of column `i` of `n` on a ramp from white (first column) to black (last column).
int rampLevel(int i, int n)
{
    return 255 - (255 * i + (n - 1) / 2) / (n - 1);
}

// Fills `rect` column by column with the grey levels that `level(column, width)` gives.
template <typename Level>
void fillRamp(QImage& image, QRect rect, Level level)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < rect.width(); ++i) {
        const int grey = level(i, rect.width());
        painter.fillRect(QRect(rect.left() + i, rect.top(), 1, rect.height()), QColor(grey, grey, grey));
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

QImage drawGenHtml()
{
    return glyphPicture(kAngleBrackets, kNavy, kSilver);
}

QImage drawGenBbCode()
{
    return glyphPicture(kSquareBrackets, kNavy, kSilver);
}

// --- The code-type button: a small triangle pointing down, 4 × 16 ----------------------------

QImage drawCodeType()
{
    constexpr std::string_view triangle[] = {"####", ".##."};
    const Ink ink[] = {{'#', kBlack}};
    QImage image = canvas(4, kCell, kMagenta);
    paintArt(image, QPoint(0, 7), triangle, ink);
    return image;
}

// --- The mode button: up, disabled, pressed, down ----------------------------------------------

QImage drawToggleMode()
{
    // A black frame round a ramp, with a margin of background round the frame; the disabled
    // image is the frame's block in grey over its white copy.
    const QRect frame(1, 2, 14, 12);
    const auto whiteBlackWhite = [](int i, int n) { return rampLevel(i < n / 2 ? i : n - 1 - i, n / 2); };

    QImage image = canvas(4 * kCell, kCell, kMagenta);
    QPainter painter(&image);
    for (int index : {0, 2, 3})
        painter.fillRect(frame.translated(index * kCell, 0), QColor::fromRgb(kBlack));
    painter.fillRect(frame.translated(kCell + 1, 1), QColor::fromRgb(kHighlight));
    painter.fillRect(frame.translated(kCell, 0), QColor::fromRgb(kDisabledGrey));
    painter.end();

    const QRect ramp = frame.adjusted(1, 1, -1, -1);
    fillRamp(image, ramp, rampLevel);
    fillRamp(image, ramp.translated(2 * kCell, 0), whiteBlackWhite);
    fillRamp(image, ramp.translated(3 * kCell, 0), whiteBlackWhite);
    return image;
}

// --- The copy button: a sheet and a red arrow into a clipboard ---------------------------------

QImage drawCopy()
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
    return normalAndDisabled(art, ink, "KGR", kMagenta);
}

// --- The style buttons ---------------------------------------------------------------------

QImage drawBold()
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
    return glyphPicture(art, kBlack, kMagenta);
}

QImage drawItalic()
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
    return glyphPicture(art, kBlack, kMagenta);
}

QImage drawUnderline()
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
    return glyphPicture(art, kBlack, kMagenta);
}

// --- The About button: a yellow i in a blue disc -------------------------------------------------

QImage drawAbout()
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
    QImage image = canvas(kCell, kCell, kMagenta);
    paintArt(image, QPoint(0, 0), art, ink);
    return image;
}

// --- The preview window's folder button: an open folder, 16 × 15 ---------------------------------

QImage drawOpenFolder()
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
    QImage image = canvas(kCell, 15, kMagenta);
    paintArt(image, QPoint(0, 0), art, ink);
    return image;
}

// --- The program's icon: a ramp from white to black in a black frame ------------------------------

QImage drawIcon(int size)
{
    QImage image = canvas(size, size, kBlack);
    fillRamp(image, QRect(1, 1, size - 2, size - 2), rampLevel);
    return image;
}

struct Picture
{
    QString fileName;
    QImage (*draw)();
};

} // namespace

int main(int argc, char* argv[])
{
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"resources/pictures"_s);
    if (!folder.mkpath(u"."_s)) {
        std::fprintf(stderr, "draw_pictures: cannot make the folder %s\n", qPrintable(folder.path()));
        return 1;
    }

    const Picture pictures[] = {
        {u"gen_html.png"_s, drawGenHtml},
        {u"gen_bbcode.png"_s, drawGenBbCode},
        {u"code_type.png"_s, drawCodeType},
        {u"toggle_mode.png"_s, drawToggleMode},
        {u"copy.png"_s, drawCopy},
        {u"bold.png"_s, drawBold},
        {u"italic.png"_s, drawItalic},
        {u"underline.png"_s, drawUnderline},
        {u"about.png"_s, drawAbout},
        {u"open_folder.png"_s, drawOpenFolder},
        {u"ombrix_32.png"_s, [] { return drawIcon(32); }},
        {u"ombrix_16.png"_s, [] { return drawIcon(16); }},
    };

    int failures = 0;
    for (const Picture& picture : pictures) {
        const QString path = folder.filePath(picture.fileName);
        if (!picture.draw().save(path, "PNG")) {
            std::fprintf(stderr, "draw_pictures: cannot write %s\n", qPrintable(path));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
