// SPDX-License-Identifier: MIT
#include "cli/temporary_file.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ombrix::cli {
namespace {

constexpr std::string_view prefix = ".ombrix-";

// The names mkostemp gives: the prefix and six letters or digits.
bool isTemporaryName(std::string_view name)
{
    if (!name.starts_with(prefix) || name.size() != prefix.size() + 6)
        return false;
    for (const char c : name.substr(prefix.size())) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the file at `path` if it is a plain file of this user that no process holds.
void removeIfLeft(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened {}, named {};
    const bool ours = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid();
    if (ours && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0 && sameFile(opened, named))
        ::unlink(path.c_str());
    ::close(fd);
}

} // namespace

std::variant<TemporaryFile, int> createTemporaryFile(const std::string& folder)
{
    for (;;) {
        TemporaryFile file{.fd = -1, .path = folder + "/" + std::string(prefix) + "XXXXXX"};
        file.fd = ::mkostemp(file.path.data(), O_CLOEXEC);
        if (file.fd < 0)
            return errno;
        struct stat opened {}, named {};
        if (::flock(file.fd, LOCK_EX) != 0) {
            const int error = errno;
            ::close(file.fd);
            ::unlink(file.path.c_str());
            return error;
        }
        // Another run's clean-up may have come between the file's making and its lock.
        if (::fstat(file.fd, &opened) == 0 && ::lstat(file.path.c_str(), &named) == 0 && sameFile(opened, named))
            return file;
        ::close(file.fd);
    }
}

void removeLeftTemporaryFiles(const std::string& folder)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (isTemporaryName(entry->d_name))
            removeIfLeft(folder + "/" + entry->d_name);
    }
}

} // namespace ombrix::cli
