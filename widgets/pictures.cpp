// SPDX-License-Identifier: MIT
#include "widgets/pictures.h"

#include <QHash>
#include <QImage>

namespace ombrix::widgets {
namespace {

// The 2× drawings of the pictures loaded so far, by the cache key of the 1× pixmap (which its
// copies share). Kept as images: they outlive the application object.
QHash<qint64, QImage>& doubles()
{
    // loadPicture adds entries and doubleOf reads them; none is removed, so a drawing stays for
    // the rest of the run.
    static QHash<qint64, QImage> drawings;
    return drawings;
}

QString doubleName(const QString& resource)
{
    const qsizetype dot = resource.lastIndexOf(u'.');
    return dot < 0 ? QString() : resource.left(dot) + QStringLiteral("@2x") + resource.mid(dot);
}

QImage keyedImage(const QString& resource)
{
    QImage image(resource);
    if (image.isNull())
        return {};
    // Converted before any pixel is read: the loop below treats each line as 32-bit QRgb values,
    // and the format needs an alpha channel to hold the transparent ones.
    image = image.convertToFormat(QImage::Format_ARGB32);
    // The key is compared whole, so every pixel of exactly this colour turns transparent, inside
    // the drawing as well as round it; near shades stay.
    const QRgb key = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == key)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return image;
}

// Adds image `index` of `picture` to `icon` for each of the modes and states, at 1× and,
// where the picture has one, at 2×.
void addImage(QIcon& icon, const QPixmap& picture, int index,
              std::initializer_list<std::pair<QIcon::Mode, QIcon::State>> uses)
{
    const QPixmap one = imageAt(picture, index);
    // The double is looked up by the whole picture, because the piece that imageAt cuts out is a
    // new pixmap with a cache key of its own. Without a double, imageAt passes the null pixmap on.
    const QPixmap two = imageAt(doubleOf(picture), index);
    for (const auto& [mode, state] : uses) {
        icon.addPixmap(one, mode, state);
        if (!two.isNull())
            icon.addPixmap(two, mode, state);
    }
}

} // namespace

QPixmap loadPicture(const QString& resource)
{
    const QImage image = keyedImage(resource);
    if (image.isNull())
        return {};
    QPixmap picture = QPixmap::fromImage(image);
    QImage twice = keyedImage(doubleName(resource));
    // A 64 × 16 picture takes only a 128 × 32 double. A missing double has size 0 × 0 and never
    // matches, so it needs no test of its own.
    if (twice.size() == 2 * image.size()) {
        // Set before the image is stored: imageAt reads this ratio to find the pieces.
        twice.setDevicePixelRatio(2);
        doubles().insert(picture.cacheKey(), twice);
    }
    return picture;
}

QPixmap doubleOf(const QPixmap& picture)
{
    // A pixmap that was painted on after loading has a new cache key and finds nothing here.
    const auto found = doubles().constFind(picture.cacheKey());
    return found == doubles().cend() ? QPixmap() : QPixmap::fromImage(*found);
}

QPixmap imageAt(const QPixmap& picture, int index, int width)
{
    if (picture.isNull())
        return {};
    const qreal ratio = picture.devicePixelRatio();
    // The copy works in device pixels. With width 16 and ratio 2, w is 32, so image 3 starts at
    // column 96; at ratio 1 it starts at 48.
    const int w = qRound(width * ratio);
    QPixmap image = picture.copy(index * w, 0, w, picture.height());
    image.setDevicePixelRatio(ratio);
    return image;
}

QIcon oneImageIcon(const QPixmap& picture)
{
    QIcon icon(picture);
    if (const QPixmap two = doubleOf(picture); !two.isNull())
        icon.addPixmap(two);
    return icon;
}

QIcon twoImageIcon(const QPixmap& picture)
{
    // Both states get the same images, so a checked button looks no different by its icon.
    QIcon icon;
    addImage(icon, picture, 0, {{QIcon::Normal, QIcon::Off}, {QIcon::Normal, QIcon::On}});
    addImage(icon, picture, 1, {{QIcon::Disabled, QIcon::Off}, {QIcon::Disabled, QIcon::On}});
    return icon;
}

QIcon fourImageIcon(const QPixmap& picture)
{
    QIcon icon;
    addImage(icon, picture, 0, {{QIcon::Normal, QIcon::Off}});
    addImage(icon, picture, 1, {{QIcon::Disabled, QIcon::Off}, {QIcon::Disabled, QIcon::On}});
    addImage(icon, picture, 0, {{QIcon::Active, QIcon::Off}});  // image 2 (pressed) shows through the sunken frame
    // The down image also serves the hover mode, so a toggle that is on keeps its picture under
    // the pointer. When disabled, both states share image 1.
    addImage(icon, picture, 3, {{QIcon::Normal, QIcon::On}, {QIcon::Active, QIcon::On}});
    return icon;
}

} // namespace ombrix::widgets
