// SPDX-License-Identifier: MIT
#include "platform/temp_pages.h"

#include "platform/error_reporter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ombrix::platform {
namespace {

// Chooses the folder where preview pages go, writes a page into a newly created file there and
// copies pictures beside it. setPageSandbox stores the browser's sandbox in one process-wide value
// that the folder functions consult, so it has to be set before they are asked. A page goes
// through create, append and finish in that order, and its first error stays in the object for
// failure() to put into words. Making a folder or a page throws Error on trouble, whereas writing
// and copying answer with false or an empty path.
constexpr int attempts = 100;
constexpr auto snapPageFolder = "ombrix-preview";

ombrix::BrowserSandbox& sandbox()
{
    static ombrix::BrowserSandbox current;
    return current;
}

QString reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

[[noreturn]] void fail(const QString& message) { throw Error(message.toStdString()); }

// The absolute folder that the variable `name` holds, when its bytes decode as a file name
// and back unchanged (a path that does not survive that would name some other file).
QString folderFromEnvironment(const char* name)
{
    const char* raw = std::getenv(name);
    if (raw == nullptr || raw[0] != '/')
        return {};
    const QByteArray bytes(raw);
    // The round trip is compared in bytes, and stat gets the raw value, so the folder tested is
    // the one the variable names. stat follows links, so a link to a folder is accepted.
    const QString folder = QFile::decodeName(bytes);
    struct stat status {};
    if (QFile::encodeName(folder) != bytes || ::stat(raw, &status) != 0 || !S_ISDIR(status.st_mode))
        return {};
    return QDir::cleanPath(folder);
}

QString freshName()
{
    // The number is padded to eight digits so that names have one length: 0xBEEF gives
    // Omb0000BEEF.htm. Uniqueness is not promised here; create() finds out whether the name is
    // taken.
    const quint32 number = QRandomGenerator::system()->generate();
    return QStringLiteral("Omb") + QString::number(number, 16).toUpper().rightJustified(8, u'0')
        + QStringLiteral(".htm");
}

QString snapHome()
{
    const QString home = folderFromEnvironment("HOME");
    // The value is already cleaned, so a HOME of /home/.. arrives here as / and is refused too.
    if (home.isEmpty() || home == u'/')
        fail(QStringLiteral("Не удалось найти домашнюю папку для страниц просмотра: переменная HOME не задана"));
    return home;
}

// Below the home: snap/<snap>/common/ombrix-preview.
QStringList snapFolderParts()
{
    return {QStringLiteral("snap"), QString::fromStdString(sandbox().name), QStringLiteral("common"),
            QLatin1String(snapPageFolder)};
}

// Makes the folders of `parts` below `home` that are missing, each 0700, and checks that
// the last one is a folder of ours (not a link) that nobody else can read.
QString makePrivateFolder(const QString& home, const QStringList& parts)
{
    QString folder = home;
    for (const QString& part : parts) {
        folder += u'/' + part;
        // EEXIST passes even when a plain file has the name; the next mkdir or the lstat below
        // then fails.
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
            fail(QStringLiteral("Не удалось создать папку %1: %2").arg(folder, reason(errno)));
    }
    struct stat status {};
    const QByteArray name = QFile::encodeName(folder);
    if (::lstat(name.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
        fail(QStringLiteral("Папка %1 не принадлежит пользователю").arg(folder));
    // Only the last folder is tightened, as the ones above it belong to the snap: mode 0755 & 0077
    // leaves 0055, so it is set to 0700.
    if ((status.st_mode & 0077) != 0 && ::chmod(name.constData(), 0700) != 0)
        fail(QStringLiteral("Не удалось закрыть папку %1: %2").arg(folder, reason(errno)));
    return folder;
}

// Opens `path` for reading when it is a regular file; -1 otherwise. O_NONBLOCK keeps a FIFO
// from holding the open up.
int openRegularFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat status {};
    // The check is made on the open descriptor, not on the path, so the file tested is the file
    // read even if the path is replaced meanwhile.
    if (fd >= 0 && (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// On false, errno holds the reason, which append() reads straight afterwards.
bool writeAll(int fd, const char* data, qsizetype left)
{
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<std::size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0)
            errno = ENOSPC;  // the system took nothing and gave no reason: the disk is full
        if (written <= 0)
            return false;
        // A write may take only a part: of 100 bytes with 60 taken, the next round starts 60
        // further on with 40 left.
        data += written;
        left -= written;
    }
    return true;
}

bool copyAll(int from, int to)
{
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        // Zero is the end of the file and means success; a negative count is a read error.
        if (got <= 0)
            return got == 0;
        if (!writeAll(to, buffer.data(), got))
            return false;
    }
}

// The name of the copy: the page's, with the picture's extension when it is a plain one.
QString copyName(const QString& page, const QString& picture)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]{1,8}$"));
    const QString base = page.chopped(QStringLiteral(".htm").size());
    const QString suffix = QFileInfo(picture).suffix();
    return plain.match(suffix).hasMatch() ? base + u'.' + suffix : base;
}

} // namespace

QString temporaryFolder()
{
    const QString folder = folderFromEnvironment("TMPDIR");
    return folder.isEmpty() ? QStringLiteral("/tmp") : folder;
}

void setPageSandbox(const ombrix::BrowserSandbox& replacement) { sandbox() = replacement; }

// The name becomes a folder in the path, so a snap without one is treated like any other browser.
bool pagesForSnap() { return sandbox().kind == ombrix::SandboxKind::snap && !sandbox().name.empty(); }

QString pageFolder()
{
    if (!pagesForSnap())
        return temporaryFolder();
    return makePrivateFolder(snapHome(), snapFolderParts());
}

// Unlike pageFolder, this creates nothing and does not throw, which is why it reads HOME itself
// instead of calling snapHome.
QString existingSnapPageFolder()
{
    const QString home = folderFromEnvironment("HOME");
    if (!pagesForSnap() || home.isEmpty() || home == u'/')
        return {};
    const QString folder = home + u'/' + snapFolderParts().join(u'/');
    struct stat status {};
    const bool isFolder = ::lstat(QFile::encodeName(folder).constData(), &status) == 0 && S_ISDIR(status.st_mode);
    return isFolder ? folder : QString();
}

TempPage TempPage::create()
{
    const QString folder = pageFolderOfThisRun();
    // Starting from EEXIST lets the loop begin. Only a taken name leads to another try; any other
    // error, such as a missing permission, ends the loop at once and is the one reported.
    int error = EEXIST;
    for (int i = 0; i < attempts && error == EEXIST; ++i) {
        const QString path = folder + u'/' + freshName();
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0)
            return TempPage(path, fd);
        error = errno;
    }
    fail(QStringLiteral("Не удалось создать страницу просмотра в папке %1: %2").arg(folder, reason(error)));
}

TempPage::TempPage(TempPage&& other) noexcept : path_(std::move(other.path_)), fd_(other.fd_), error_(other.error_)
{
    // Without this both objects would close the same descriptor.
    other.fd_ = -1;
}

TempPage::~TempPage()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool TempPage::failed(int error)
{
    // Later errors are often consequences of the first, so that one is kept. The result is false
    // so that callers can write `done || failed(errno)`.
    if (error_ == 0)
        error_ = error;
    return false;
}

bool TempPage::append(std::string_view bytes)
{
    // After one failure nothing more is written, so the file cannot go on past a gap.
    if (fd_ < 0 || error_ != 0)
        return false;
    return writeAll(fd_, bytes.data(), static_cast<qsizetype>(bytes.size())) || failed(errno);
}

bool TempPage::finish()
{
    if (fd_ < 0)
        return error_ == 0;
    const bool closed = ::close(fd_) == 0;
    // Reset even when close failed, so that the destructor does not close a number that may since
    // belong to another file.
    fd_ = -1;
    // A close error is recorded before error_ is tested. After an append that failed with ENOSPC,
    // a clean close still gives false, and failure() still names the full disk.
    return (closed || failed(errno)) && error_ == 0;
}

QString TempPage::failure() const { return reason(error_); }

QString copyBeside(const QString& page, const QString& picture)
{
    const int from = openRegularFile(picture);
    if (from < 0)
        return {};
    const QString copy = copyName(page, picture);
    const QByteArray name = QFile::encodeName(copy);
    // O_EXCL matters for a picture ending in .htm: its copy would have the page's own name, so the
    // open fails and the page stays untouched.
    const int to = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    const bool copied = to >= 0 && copyAll(from, to);
    ::close(from);
    // close comes before the test of `copied`, so the descriptor is released after a failed copy
    // too, and a write error reported only at closing counts as a failure.
    if (to >= 0 && ::close(to) == 0 && copied)
        return copy;
    // Only a file created here is removed; when the open failed, the name may belong to someone
    // else's file.
    if (to >= 0)
        ::unlink(name.constData());
    return {};
}

void deletePages(const QStringList& paths)
{
    for (const QString& path : paths)
        ::unlink(QFile::encodeName(path).constData());
}

} // namespace ombrix::platform
