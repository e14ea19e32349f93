// SPDX-License-Identifier: MIT
#include "platform/page_folders.h"

#include "platform/error_reporter.h"
#include "platform/temp_pages.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ombrix::platform {
namespace {

constexpr int attempts = 100;
constexpr auto lockName = ".lock";
constexpr auto newLockName = ".lock.new";

// The folders of this run, by the page folder they are in (TMPDIR may change during a run),
// each with the descriptor of the lock file that marks it as living.
struct RunFolder {
    QString path;
    int lock = -1;
};

QHash<QString, RunFolder>& runFolders()
{
    static QHash<QString, RunFolder> folders;
    return folders;
}

QString reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// "ombrix-" and eight upper-case hexadecimal digits, as freshFolderName() makes them; read
// without a regular expression, since every entry of the temporary folder is asked at start.
bool isRunFolderName(const char* name)
{
    constexpr std::string_view prefix = "ombrix-";
    constexpr std::size_t digits = 8;
    const std::string_view text(name);
    if (!text.starts_with(prefix) || text.size() < prefix.size() + digits)
        return false;
    const std::string_view number = text.substr(prefix.size(), digits);
    const std::string_view rest = text.substr(prefix.size() + digits);
    const bool hex = std::all_of(number.begin(), number.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
    return hex && (rest.empty() || rest == "\n");  // as the pattern's "$" was, before a final line end too
}

QString freshFolderName()
{
    const quint32 number = QRandomGenerator::system()->generate();
    return QStringLiteral("ombrix-") + QString::number(number, 16).toUpper().rightJustified(8, u'0');
}

// The lock is taken on a file of another name and only then put in place, so that another
// start never finds the lock file of a living run free.
int lockFolder(const QString& folder)
{
    const QByteArray fresh = QFile::encodeName(folder + u'/' + QLatin1String(newLockName));
    const int fd = ::open(fresh.constData(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    const QByteArray lock = QFile::encodeName(folder + u'/' + QLatin1String(lockName));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::rename(fresh.constData(), lock.constData()) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(fresh.constData());
        errno = error;
        return -1;
    }
    return fd;
}

RunFolder makeRunFolder(const QString& base)
{
    int error = EEXIST;
    for (int i = 0; i < attempts && error == EEXIST; ++i) {
        const QString folder = base + u'/' + freshFolderName();
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0) {
            error = errno;
            continue;
        }
        const int lock = lockFolder(folder);
        if (lock >= 0)
            return {folder, lock};
        error = errno;
        ::rmdir(QFile::encodeName(folder).constData());
    }
    throw Error(QStringLiteral("Не удалось создать страницу просмотра в папке %1: %2").arg(base, reason(error)).toStdString());
}

bool stillThere(const RunFolder& folder)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(folder.path).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The open folder `name` in `parent` when it is a folder (not a link) of this user; -1 otherwise.
int openOwnFolder(int parent, const char* name)
{
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat status {};
    if (fd >= 0 && (::fstat(fd, &status) != 0 || status.st_uid != ::geteuid())) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether the lock of the folder is free, that is its run has ended; the lock is then held
// (through `lock`) while the folder is emptied, so that two starts never empty one folder.
bool lockIsFree(int folder, int& lock)
{
    lock = ::openat(folder, lockName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat status {};
    if (lock >= 0 && ::fstat(lock, &status) == 0 && S_ISREG(status.st_mode) && ::flock(lock, LOCK_EX | LOCK_NB) == 0)
        return true;
    if (lock >= 0)
        ::close(lock);
    lock = -1;
    return false;
}

// Deletes the files in the folder (a folder or anything else in it stays, and so does it).
void emptyFolder(int folder)
{
    const int listing = ::dup(folder);
    DIR* entries = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (entries == nullptr) {
        if (listing >= 0)
            ::close(listing);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        struct stat status {};
        if (::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode)
            && std::strcmp(entry->d_name, lockName) != 0)
            ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(entries);
    ::unlinkat(folder, lockName, 0);
}

void removeAbandonedIn(const QString& base)
{
    DIR* entries = ::opendir(QFile::encodeName(base).constData());
    if (entries == nullptr)
        return;
    const int parent = ::dirfd(entries);
    while (const dirent* entry = ::readdir(entries)) {
        if (!isRunFolderName(entry->d_name))
            continue;
        const int folder = openOwnFolder(parent, entry->d_name);
        int lock = -1;
        if (folder >= 0 && lockIsFree(folder, lock)) {
            emptyFolder(folder);
            ::unlinkat(parent, entry->d_name, AT_REMOVEDIR);
            ::close(lock);
        }
        if (folder >= 0)
            ::close(folder);
    }
    ::closedir(entries);
}

// The page a file belongs to: a page "OmbXXXXXXXX.htm" and the copies beside it share the
// name before the first dot.
QString pageOf(const QString& file)
{
    const QString name = QFileInfo(file).fileName();
    return name.left(name.indexOf(u'.'));
}

qint64 sizeOf(const QString& file)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(file).constData(), &status) == 0 ? status.st_size : 0;
}

} // namespace

QString pageFolderOfThisRun()
{
    const QString base = pageFolder();
    auto found = runFolders().find(base);
    if (found != runFolders().end() && stillThere(*found))
        return found->path;
    if (found != runFolders().end())
        ::close(found->lock);
    return runFolders().insert(base, makeRunFolder(base))->path;
}

void removeAbandonedPages()
{
    removeAbandonedIn(temporaryFolder());
    const QString snap = existingSnapPageFolder();
    if (!snap.isEmpty())
        removeAbandonedIn(snap);
}

void keepWithinBudget(QStringList& files, const PageBudget& budget)
{
    QStringList pages;
    qint64 bytes = 0;
    for (const QString& file : std::as_const(files)) {
        if (!pages.contains(pageOf(file)))
            pages.append(pageOf(file));
        bytes += sizeOf(file);
    }
    while (pages.size() > 1 && (pages.size() > budget.pages || bytes > budget.bytes)) {
        const QString oldest = pages.takeFirst();
        for (qsizetype i = files.size() - 1; i >= 0; --i) {
            if (pageOf(files[i]) != oldest)
                continue;
            bytes -= sizeOf(files[i]);
            ::unlink(QFile::encodeName(files[i]).constData());
            files.removeAt(i);
        }
    }
}

void releasePageFolders()
{
    for (const RunFolder& folder : std::as_const(runFolders())) {
        ::unlink(QFile::encodeName(folder.path + u'/' + QLatin1String(lockName)).constData());
        ::rmdir(QFile::encodeName(folder.path).constData());
        ::close(folder.lock);
    }
    runFolders().clear();
    const QString snap = existingSnapPageFolder();
    if (!snap.isEmpty())
        ::rmdir(QFile::encodeName(snap).constData());
}

} // namespace ombrix::platform
