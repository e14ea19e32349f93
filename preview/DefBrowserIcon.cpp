// SPDX-License-Identifier: MIT
#include "preview/DefBrowserIcon.h"

#include <QFile>
#include <QIcon>
#include <QPainter>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace DefBrowserIcon {
namespace {

constexpr QSize smallSize(16, 16);

QPixmap& icon()
{
    static QPixmap small;
    return small;
}

QPixmap fromIcon(const QIcon& source)
{
    return source.isNull() ? QPixmap() : source.pixmap(smallSize, 1.0);
}

} // namespace

QPixmap smallPixmap(const ombrix::platform::BrowserIcon& source)
{
#ifdef Q_OS_WIN
    if (source.handle)
        return QPixmap::fromImage(QImage::fromHICON(static_cast<HICON>(source.handle.get())));
#endif
    for (const std::string& name : source.themeNames) {
        const QPixmap pixmap = fromIcon(QIcon::fromTheme(QString::fromUtf8(name)));
        if (!pixmap.isNull())
            return pixmap;
    }
    if (!source.file.empty())
        return fromIcon(QIcon(QFile::decodeName(QByteArray::fromStdString(source.file))));
    return {};
}

void startUp()
{
    try {
        icon() = smallPixmap(ombrix::platform::lookUpDefaultBrowser().smallIcon);
    } catch (...) {
        icon() = QPixmap();  // the program goes on with blank preview buttons
    }
}

void shutDown() { icon() = QPixmap(); }

const QPixmap& DefBrowserIconSmall() { return icon(); }

QPixmap buttonPicture()
{
    QPixmap picture(smallSize);
    picture.fill(Qt::transparent);
    if (!icon().isNull()) {
        QPainter painter(&picture);
        painter.drawPixmap(0, 0, icon());
    }
    return picture;
}

} // namespace DefBrowserIcon
