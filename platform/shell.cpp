// SPDX-License-Identifier: MIT
#include "platform/shell.h"

#include "platform/codepage.h"
#ifndef Q_OS_WIN
#include "platform/shell_spawn.h"
#endif

#include <QDesktopServices>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QUrl>

namespace ombrix::platform {
namespace {

// A local path becomes a file URL; anything with a scheme ("mailto:", "https:") is handed
// over as written, so "%20" in a mail subject stays "%20".
QUrl urlFor(const QString& target)
{
    if (QDir::isAbsolutePath(target))
        return QUrl::fromLocalFile(target);
    return QUrl(target, QUrl::TolerantMode);
}

class DesktopShell final : public Shell {
public:
    void open(const QByteArray& target) override { QDesktopServices::openUrl(urlFor(fromCp1251(target))); }
};

Shell* current = nullptr;

} // namespace

// On X11, a local document goes to the program that the desktop's services would start, but
// started without copying this process, and as its path: xdg-open 1.1 hands the browser a path
// for a file URL, 1.2 the URL as given, and a snap browser takes a path whole in both. Anything
// else, and on other platforms everything (some have no services at all), goes through them.
void Shell::openUrl(const QUrl& url)
{
#ifndef Q_OS_WIN
    const bool document = url.isLocalFile() && !url.hasFragment();  // what the services hand their document opener
    if (document && QGuiApplication::platformName() == u"xcb") {
        const QString opener = documentOpener();
        if (!opener.isEmpty() && spawnDetached(opener, QFile::encodeName(url.toLocalFile())))
            return;
    }
#endif
    QDesktopServices::openUrl(url);
}

QUrl fileUrl(const QString& path)
{
    return QUrl::fromEncoded("file://" + QFile::encodeName(path).toPercentEncoding("/"), QUrl::StrictMode);
}

Shell& shell()
{
    static DesktopShell desktop;
    return current != nullptr ? *current : desktop;
}

void setShell(Shell* replacement) { current = replacement; }

} // namespace ombrix::platform
