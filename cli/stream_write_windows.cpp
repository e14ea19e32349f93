// SPDX-License-Identifier: MIT
// On Windows a console shows text, not bytes: what goes to one is handed over as UTF-16
// (WriteConsoleW), whatever the console's code page. Everything else gets the bytes.
#include "cli/stream_write.h"

#include "cli/errno_windows.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <io.h>
#include <string>

namespace ombrix::cli {
namespace {

// The console behind `fd`, or null when it is a file, a pipe or nothing.
HANDLE consoleOf(int fd)
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

// The bytes at the end of `bytes` that begin a UTF-8 sequence the next write completes.
std::size_t unfinishedTail(std::string_view bytes)
{
    for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const auto b = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((b & 0xC0) == 0x80)
            continue;
        const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

// The text of bytes for a console: UTF-8 when they are, else Windows-1251, the one other
// encoding the program writes (its letters stand alone between ASCII tags, so never UTF-8).
std::wstring consoleText(std::string_view bytes)
{
    const int size = static_cast<int>(bytes.size());
    for (const UINT codePage : {UINT{CP_UTF8}, UINT{1251}}) {
        const DWORD flags = codePage == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
        const int length = MultiByteToWideChar(codePage, flags, bytes.data(), size, nullptr, 0);
        if (length <= 0 && size != 0)
            continue;
        std::wstring text(static_cast<std::size_t>(length), L'\0');
        MultiByteToWideChar(codePage, flags, bytes.data(), size, text.data(), length);
        return text;
    }
    return {};
}

int writeConsole(HANDLE console, std::wstring_view text)
{
    while (!text.empty()) {
        // Older consoles take at most about 64 KB at a time.
        const auto count = static_cast<DWORD>(std::min<std::size_t>(text.size(), 8192));
        DWORD written = 0;
        if (!WriteConsoleW(console, text.data(), count, &written, nullptr) || written == 0)
            return EIO;
        text.remove_prefix(written);
    }
    return 0;
}

// Per standard stream, the start of a character that a write to its console left unfinished.
std::array<std::string, 3> heldBytes;

// At the program's end, what is held back is written as it is.
void writeHeldBytes()
{
    for (std::size_t fd = 0; fd < heldBytes.size(); ++fd) {
        if (const HANDLE console = heldBytes[fd].empty() ? nullptr : consoleOf(static_cast<int>(fd)))
            writeConsole(console, consoleText(heldBytes[fd]));
    }
}

int writeToConsole(HANDLE console, int fd, std::string_view bytes)
{
    if (fd < 0 || static_cast<std::size_t>(fd) >= heldBytes.size())
        return writeConsole(console, consoleText(bytes));
    std::string& held = heldBytes[static_cast<std::size_t>(fd)];
    std::string joined = held + std::string(bytes);
    const std::size_t tail = unfinishedTail(joined);
    held = joined.substr(joined.size() - tail);
    static const bool registered = std::atexit(writeHeldBytes) == 0;
    (void)registered;
    return writeConsole(console, consoleText(std::string_view(joined).substr(0, joined.size() - tail)));
}

} // namespace

int errnoOf(unsigned long error)
{
    switch (error) {
    case ERROR_NO_DATA:  // Windows: the pipe is being closed at its far end
    case ERROR_PIPE_NOT_CONNECTED:  // Wine: the same
    case ERROR_BROKEN_PIPE:
        return EPIPE;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    default:
        return EIO;
    }
}

int writeFully(int fd, std::string_view bytes)
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr)
        return EBADF;
    if (const HANDLE console = consoleOf(fd))
        return writeToConsole(console, fd, bytes);
    // The system's own call, not the C runtime's, whose errno for a pipe without a reader
    // differs from one runtime to the next; the stream is binary, so the bytes are the same.
    while (!bytes.empty()) {
        const auto count = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data(), count, &written, nullptr))
            return errnoOf(GetLastError());
        bytes.remove_prefix(written);
    }
    return 0;
}

} // namespace ombrix::cli
