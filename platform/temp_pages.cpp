// SPDX-License-Identifier: MIT
#include "platform/temp_pages.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace ombrix::platform {
namespace {

constexpr int attempts = 100;

QString freshName()
{
    const quint32 number = QRandomGenerator::system()->generate();
    return QStringLiteral("Omb") + QString::number(number, 16).toUpper().rightJustified(8, u'0')
        + QStringLiteral(".htm");
}

} // namespace

std::optional<TempPage> TempPage::create()
{
    const QDir dir(QDir::tempPath());
    for (int i = 0; i < attempts; ++i) {
        const QString path = dir.filePath(freshName());
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0)
            return TempPage(path, fd);
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

TempPage::TempPage(TempPage&& other) noexcept : path_(std::move(other.path_)), fd_(other.fd_) { other.fd_ = -1; }

TempPage::~TempPage()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool TempPage::write(const QByteArray& bytes)
{
    if (fd_ < 0)
        return false;
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd_, data, static_cast<std::size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            break;
        data += written;
        left -= written;
    }
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    return left == 0 && closed;
}

void deletePages(const QStringList& paths)
{
    for (const QString& path : paths)
        ::unlink(QFile::encodeName(path).constData());
}

} // namespace ombrix::platform
