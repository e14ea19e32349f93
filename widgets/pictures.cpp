// SPDX-License-Identifier: MIT
#include "widgets/pictures.h"

#include <QBitmap>
#include <QImage>

namespace ombrix::widgets {

QPixmap loadPicture(const QString& resource)
{
    QImage image(resource);
    if (image.isNull())
        return {};
    image = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == key)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return QPixmap::fromImage(image);
}

QPixmap imageAt(const QPixmap& picture, int index, int width)
{
    return picture.copy(index * width, 0, width, picture.height());
}

QIcon twoImageIcon(const QPixmap& picture)
{
    QIcon icon;
    icon.addPixmap(imageAt(picture, 0), QIcon::Normal, QIcon::Off);
    icon.addPixmap(imageAt(picture, 0), QIcon::Normal, QIcon::On);
    icon.addPixmap(imageAt(picture, 1), QIcon::Disabled, QIcon::Off);
    icon.addPixmap(imageAt(picture, 1), QIcon::Disabled, QIcon::On);
    return icon;
}

QIcon fourImageIcon(const QPixmap& picture)
{
    QIcon icon;
    icon.addPixmap(imageAt(picture, 0), QIcon::Normal, QIcon::Off);
    icon.addPixmap(imageAt(picture, 1), QIcon::Disabled, QIcon::Off);
    icon.addPixmap(imageAt(picture, 1), QIcon::Disabled, QIcon::On);
    icon.addPixmap(imageAt(picture, 0), QIcon::Active, QIcon::Off);  // image 2 (pressed) shows through the sunken frame
    icon.addPixmap(imageAt(picture, 3), QIcon::Normal, QIcon::On);
    icon.addPixmap(imageAt(picture, 3), QIcon::Active, QIcon::On);
    return icon;
}

} // namespace ombrix::widgets
