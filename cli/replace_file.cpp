// SPDX-License-Identifier: MIT
#include "cli/replace_file.h"

#include "cli/io.h"
#include "cli/temporary_file.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <variant>

namespace ombrix::cli {
namespace {

Failure writeFailure(const std::string& path, int error)
{
    return Failure{.problem = Problem::cannotWrite, .file = path, .detail = std::strerror(error)};
}

// The folder part of a path, "." for a bare name.
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The path at the end of the links that `path` names, whether a file is there or not; the
// errno when the links cannot be read or run in a loop.
std::variant<std::string, int> followLinks(std::string path)
{
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        char target[PATH_MAX];
        const ssize_t size = ::readlink(path.c_str(), target, sizeof target);
        if (size < 0)
            return errno;
        if (static_cast<std::size_t>(size) == sizeof target)
            return ENAMETOOLONG;
        const std::string link(target, static_cast<std::size_t>(size));
        path = link.starts_with('/') ? link : folderOf(path) + "/" + link;
    }
    return ELOOP;
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes what `write` gives to `fd` through one buffer; the failure names `path`.
std::optional<Failure> writeTo(int fd, const std::string& path, const std::function<void(const FileSink&)>& write)
{
    BufferedWriter writer(fd);
    try {
        write([&writer](std::string_view bytes) { writer.write(bytes); });
    } catch (const std::bad_alloc&) {
        // The new file is removed as on any failure; the page that was there stays.
        return Failure{.problem = Problem::outOfMemory};
    }
    std::optional<Failure> failure = writer.finish();
    if (failure)
        failure->file = path;
    return failure;
}

std::optional<Failure> writeDirectly(const std::string& path, const std::function<void(const FileSink&)>& write)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return writeFailure(path, errno);
    std::optional<Failure> failure = writeTo(fd, path, write);
    if (::close(fd) != 0 && !failure)
        failure = writeFailure(path, errno);
    return failure;
}

// The new file's path while it is being written, for the signal handler to remove.
std::atomic<const char*> pendingFile{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free, "the signal handler reads it");

constexpr int endingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Only what is safe in a signal handler: the path was made before the handler was set.
extern "C" void removePendingFile(int signal)
{
    if (const char* path = pendingFile.load())
        ::unlink(path);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// The ending signals held back while it lives, so that no signal falls between making a
// file and arranging its removal, or between renaming it and dropping that arrangement.
class HeldSignals {
public:
    HeldSignals()
    {
        sigset_t set;
        sigemptyset(&set);
        for (const int s : endingSignals)
            sigaddset(&set, s);
        ::sigprocmask(SIG_BLOCK, &set, &before_);
    }
    ~HeldSignals() { ::sigprocmask(SIG_SETMASK, &before_, nullptr); }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

private:
    sigset_t before_;
};

// While it lives, an ending signal removes the file at `path` before it ends the program.
// A signal that was ignored when the program started (nohup) stays ignored.
class RemovedOnSignal {
public:
    explicit RemovedOnSignal(const char* path)
    {
        pendingFile = path;
        struct sigaction action {};
        action.sa_handler = removePendingFile;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(endingSignals); ++i) {
            ::sigaction(endingSignals[i], nullptr, &before_[i]);
            if (before_[i].sa_handler != SIG_IGN)
                ::sigaction(endingSignals[i], &action, nullptr);
        }
    }
    ~RemovedOnSignal()
    {
        for (std::size_t i = 0; i < std::size(endingSignals); ++i)
            ::sigaction(endingSignals[i], &before_[i], nullptr);
        pendingFile = nullptr;
    }
    RemovedOnSignal(const RemovedOnSignal&) = delete;
    RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

private:
    struct sigaction before_[std::size(endingSignals)] {};
};

// Puts the written file at `target` in one step. A plain rename, so that where a page
// replaces one that is there, the file system keeps its guard for a rename over a file (ext4
// writes the new file's data out first), and a crash leaves the old page or the new one.
bool putInPlace(const std::string& temporary, const std::string& target)
{
    return ::rename(temporary.c_str(), target.c_str()) == 0;
}

// Writes the new file beside `target` and puts it in its place, after removing those that
// killed runs left there. Its name is short and of a fixed length, so that it fits wherever
// the target's own name fits.
std::optional<Failure> replaceRegular(const std::string& path, const std::string& target, std::optional<mode_t> mode,
                                      const std::function<void(const FileSink&)>& write)
{
    removeLeftTemporaryFiles(folderOf(target));
    std::string temporary;
    std::optional<RemovedOnSignal> removal;
    int fd = -1;
    {
        const HeldSignals held;
        auto created = createTemporaryFile(folderOf(target));
        if (const int* error = std::get_if<int>(&created))
            return writeFailure(path, *error);
        fd = std::get<TemporaryFile>(created).fd;
        temporary = std::move(std::get<TemporaryFile>(created).path);
        removal.emplace(temporary.c_str());
    }
    std::optional<Failure> failure;
    if (::fchmod(fd, mode.value_or(newFileMode())) != 0)
        failure = writeFailure(path, errno);
    if (!failure)
        failure = writeTo(fd, path, write);
    if (::close(fd) != 0 && !failure)
        failure = writeFailure(path, errno);
    const HeldSignals held;
    if (!failure && !putInPlace(temporary, target))
        failure = writeFailure(path, errno);
    if (failure)
        ::unlink(temporary.c_str());
    removal.reset();
    return failure;
}

} // namespace

std::optional<Failure> replaceFile(const std::string& path, const std::function<void(const FileSink&)>& write)
{
    const auto followed = followLinks(path);
    if (const int* error = std::get_if<int>(&followed))
        return writeFailure(path, *error);
    const std::string& target = std::get<std::string>(followed);
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0)
        return replaceRegular(path, target, std::nullopt, write);
    if (!S_ISREG(st.st_mode))
        return writeDirectly(target, write);
    return replaceRegular(path, target, st.st_mode & 07777, write);
}

} // namespace ombrix::cli
