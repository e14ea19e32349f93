// SPDX-License-Identifier: MIT
// Windows: the page is written to a new file beside its target (_wopen, exclusive), flushed
// to the disk, and put in place in one step with MoveFileExW. A device or pipe is written
// directly. Ctrl+C while the page is written removes the new file before it ends the program;
// the next page removes those that killed runs left.
#include "cli/replace_file.h"

#include "cli/file_writer.h"

#include "cli/errno_windows.h"
#include "cli/io.h"
#include "cli/utf16.h"

#include <windows.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <new>
#include <random>
#include <string_view>
#include <sys/stat.h>

namespace ombrix::cli {
namespace {

Failure writeFailure(const std::string& path, int error)
{
    return Failure{.problem = Problem::cannotWrite, .file = path, .detail = std::strerror(error)};
}

// Whether `path` names something other than a file on a disk: a device (NUL, CON) or a pipe.
bool namesNoDiskFile(const std::wstring& path)
{
    const HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    const bool disk = GetFileType(handle) == FILE_TYPE_DISK;
    CloseHandle(handle);
    return !disk;
}

std::optional<Failure> writeDirectly(const std::string& path, const std::wstring& wide,
                                     const FileWriter& write)
{
    const int fd = _wopen(wide.c_str(), _O_WRONLY | _O_TRUNC | _O_BINARY | _O_NOINHERIT);
    if (fd < 0)
        return writeFailure(path, errno);
    std::optional<Failure> failure = writeTo(fd, path, write);
    if (_close(fd) != 0 && !failure)
        failure = writeFailure(path, errno);
    return failure;
}

// Set by Ctrl+C, Ctrl+Break or the console's closing while a page is written.
std::atomic<bool> interrupted{false};

BOOL WINAPI noteInterruption(DWORD)
{
    interrupted = true;
    return TRUE;
}

// While it lives, an interruption of the console is noted instead of ending the program, so
// that the new file is removed first; then the program ends as the interruption would have.
class HeldInterruption {
public:
    HeldInterruption() { SetConsoleCtrlHandler(noteInterruption, TRUE); }
    ~HeldInterruption()
    {
        SetConsoleCtrlHandler(noteInterruption, FALSE);
        if (interrupted)
            ExitProcess(STATUS_CONTROL_C_EXIT);
    }
    HeldInterruption(const HeldInterruption&) = delete;
    HeldInterruption& operator=(const HeldInterruption&) = delete;
};

// The part of `path` before its file name: up to the last separator, or past a drive letter.
std::wstring folderPart(const std::wstring& path)
{
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash != std::wstring::npos)
        return path.substr(0, slash + 1);
    return path.size() >= 2 && path[1] == L':' ? path.substr(0, 2) : std::wstring();
}

// Makes a new file of a short fixed-length name in `folder`; its descriptor, or -1 with errno.
int makeTemporary(const std::wstring& folder, std::wstring& temporary)
{
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        wchar_t name[16];
        swprintf(name, 16, L".ombrix-%06x", random() & 0xFFFFFF);
        temporary = folder + name;
        const int fd = _wopen(temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                              _S_IREAD | _S_IWRITE);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The names makeTemporary gives: the prefix and six hexadecimal digits.
bool isTemporaryName(std::wstring_view name)
{
    constexpr std::wstring_view prefix = L".ombrix-";
    return name.size() == prefix.size() + 6 && name.starts_with(prefix) &&
           name.substr(prefix.size()).find_first_not_of(L"0123456789abcdef") == std::wstring_view::npos;
}

// Removes the new files in `folder` that runs which were killed left behind. A living run
// holds its file open without leave to delete it, so the system refuses those; links and
// folders are passed over.
void removeLeftTemporaryFiles(const std::wstring& folder)
{
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder + L".ombrix-*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const DWORD skipped = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
        if (!(found.dwFileAttributes & skipped) && isTemporaryName(found.cFileName))
            DeleteFileW((folder + found.cFileName).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

std::optional<Failure> replaceRegular(const std::string& path, const std::wstring& target,
                                      const FileWriter& write)
{
    removeLeftTemporaryFiles(folderPart(target));
    const HeldInterruption held;
    std::wstring temporary;
    const int fd = makeTemporary(folderPart(target), temporary);
    if (fd < 0)
        return writeFailure(path, errno);
    std::optional<Failure> failure = writeTo(fd, path, write);
    // NTFS keeps no order between a file's data and its new name: the data goes out first,
    // so that a crash leaves the old page or the new one.
    if (!failure && _commit(fd) != 0)
        failure = writeFailure(path, errno);
    if (_close(fd) != 0 && !failure)
        failure = writeFailure(path, errno);
    if (!failure && !interrupted &&
        !MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        failure = writeFailure(path, errnoOf(GetLastError()));
    if (failure || interrupted)
        _wunlink(temporary.c_str());
    return failure;
}

} // namespace

std::optional<Failure> replaceFile(const std::string& path, const FileWriter& write)
{
    const std::wstring wide = wideFromUtf8(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return writeFailure(path, EISDIR);
    if (namesNoDiskFile(wide))
        return writeDirectly(path, wide, write);
    return replaceRegular(path, wide, write);
}

} // namespace ombrix::cli
