// SPDX-License-Identifier: MIT
#include "platform/shell.h"

#include "platform/codepage.h"

#include <QDesktopServices>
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

void Shell::openUrl(const QUrl& url) { QDesktopServices::openUrl(url); }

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
