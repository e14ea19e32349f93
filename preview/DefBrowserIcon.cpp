// SPDX-License-Identifier: MIT
#include "preview/DefBrowserIcon.h"

#include "platform/temp_pages.h"
#ifndef Q_OS_WIN
#include "platform/icon_theme.h"
#endif

#include <QFile>
#include <QGuiApplication>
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

// The screens' device pixel ratio (the highest where there are several), so that the icon is
// taken from the theme at the size that a scaled screen shows.
qreal screenRatio()
{
    return qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
}

QPixmap fromIcon(const QIcon& source)
{
    return source.isNull() ? QPixmap() : source.pixmap(smallSize, screenRatio());
}

// The theme's icon of `name`: the file that Qt's theme loader would draw, found cheaply where
// that can be told for certain, else Qt's own answer.
QPixmap fromTheme(const QString& name)
{
#ifndef Q_OS_WIN
    if (screenRatio() == 1.0) {
        using ombrix::platform::ThemeFile;
        const ThemeFile found = ombrix::platform::themeFile(name, smallSize.width());
        if (found.kind == ThemeFile::Kind::none)
            return {};
        if (found.kind == ThemeFile::Kind::file)
            return ombrix::platform::themePixmap(found.path, smallSize.width());
    }
#endif
    return fromIcon(QIcon::fromTheme(name));
}

} // namespace

QPixmap smallPixmap(const ombrix::platform::BrowserIcon& source)
{
#ifdef Q_OS_WIN
    if (source.handle)
        return QPixmap::fromImage(QImage::fromHICON(static_cast<HICON>(source.handle.get())));
#endif
    for (const std::string& name : source.themeNames) {
        const QPixmap pixmap = fromTheme(QString::fromUtf8(name));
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
        const ombrix::platform::DefaultBrowser browser = ombrix::platform::lookUpDefaultBrowser();
        ombrix::platform::setPageSandbox(browser.sandbox);  // a snap browser reads pages elsewhere
        icon() = smallPixmap(browser.smallIcon);
    } catch (...) {
        icon() = QPixmap();  // the program goes on with blank preview buttons
    }
}

void shutDown() { icon() = QPixmap(); }

QPixmap buttonPicture()
{
    const qreal ratio = icon().isNull() ? screenRatio() : icon().devicePixelRatio();
    QPixmap picture(smallSize * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    if (!icon().isNull()) {
        QPainter painter(&picture);
        painter.drawPixmap(0, 0, icon());
    }
    return picture;
}

} // namespace DefBrowserIcon
