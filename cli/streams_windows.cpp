// SPDX-License-Identifier: MIT
// On Windows a console holds text, not bytes: what goes to one is handed over as UTF-16
// (WriteConsoleW), and what is typed into one is taken as UTF-16 (ReadConsoleW), whatever the
// console's code page. Everything else gets and gives the bytes.
#include "cli/streams.h"

#include "cli/errno_windows.h"
#include "cli/utf16.h"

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
        // Older consoles take at most about 64 KB at a time; a letter's two halves go together.
        auto count = static_cast<DWORD>(std::min<std::size_t>(text.size(), 8192));
        if (count < text.size() && text[count - 1] >= 0xD800 && text[count - 1] <= 0xDBFF)
            --count;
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

// What a console has given and the program has not yet taken, as UTF-8; and whether the
// console's input has ended.
struct ConsoleInput {
    std::string text;
    wchar_t highSurrogate = 0;  // the first half of a letter the next read completes
    bool ended = false;
};
ConsoleInput consoleInput;

// Reads the next piece that the user typed; false when the console fails.
bool readConsolePiece(HANDLE console)
{
    wchar_t units[4096];
    std::size_t start = 0;
    if (consoleInput.highSurrogate)
        units[start++] = consoleInput.highSurrogate;
    DWORD got = 0;
    if (!ReadConsoleW(console, units + start, static_cast<DWORD>(std::size(units) - start), &got, nullptr))
        return false;
    std::wstring_view typed(units, start + got);
    consoleInput.highSurrogate = 0;
    if (got != 0 && typed.back() >= 0xD800 && typed.back() <= 0xDBFF) {
        consoleInput.highSurrogate = typed.back();
        typed.remove_suffix(1);
    }
    const TypedText piece = typedText(typed);
    consoleInput.ended = piece.ended || got == 0;
    consoleInput.text += piece.utf8;
    return true;
}

std::ptrdiff_t readConsole(HANDLE console, char* buffer, std::size_t size)
{
    while (consoleInput.text.empty() && !consoleInput.ended) {
        if (!readConsolePiece(console)) {
            errno = errnoOf(GetLastError());
            return -1;
        }
    }
    const std::size_t count = std::min(size, consoleInput.text.size());
    consoleInput.text.copy(buffer, count);
    consoleInput.text.erase(0, count);
    return static_cast<std::ptrdiff_t>(count);
}

} // namespace

std::ptrdiff_t readSome(int fd, char* buffer, std::size_t size)
{
    if (const HANDLE console = consoleOf(fd))
        return readConsole(console, buffer, size);
    const auto count = static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30));
    return _read(fd, buffer, count);
}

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
