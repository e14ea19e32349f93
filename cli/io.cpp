// SPDX-License-Identifier: MIT
#include "cli/io.h"

#include "cli/streams.h"
#include "core/cp1251.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ombrix::cli {
namespace {

// The failure of a write that failed with `error`.
Failure writeError(int error)
{
    // Kept apart from other write errors because a reader that left early is no fault of the
    // output; the message for it carries no system text.
    if (error == EPIPE)
        return Failure{.problem = Problem::readerGone};
    return Failure{.problem = Problem::cannotWrite, .detail = std::strerror(error)};
}

} // namespace

std::variant<std::string, Failure> readAll(int fd)
{
    std::string text;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        text.reserve(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t size = 0;
    for (;;) {
        // Grown only when full: a regular file's reserved byte past its size, or a pipe's
        // first 64 KB, takes the last read's end of file without a copy of all read so far.
        if (size == text.size())
            text.resize(size + std::max<std::size_t>(65536, text.capacity() - size));
        const std::ptrdiff_t got = readSome(fd, text.data() + size, text.size() - size);
        if (got < 0)
            return Failure{.problem = Problem::cannotRead, .detail = std::strerror(errno)};
        if (got == 0)
            break;
        size += static_cast<std::size_t>(got);
    }
    text.resize(size);
    return text;
}

// The output goes out in pieces of this many bytes of the code page, so that its UTF-8
// form never needs the whole output's memory.
constexpr std::size_t piece = 1 << 20;

void EncodedWriter::writeUtf8(std::string_view cp1251, std::size_t (*convert)(std::string_view, char*))
{
    // A code page letter takes at most 3 bytes in UTF-8, so input slices of room / 3 bytes always
    // fit: 2.5 MiB goes out in three slices.
    constexpr std::size_t room = 3 * piece;
    if (!utf8_)
        utf8_ = std::make_unique_for_overwrite<char[]>(room);
    for (std::size_t at = 0; at < cp1251.size() && !failure_; at += room / 3) {
        const std::size_t size = convert(cp1251.substr(at, room / 3), utf8_.get());
        if (const int error = writeFully(fd_, std::string_view(utf8_.get(), size)))
            failure_ = writeError(error);
    }
}

void EncodedWriter::write(std::string_view cp1251)
{
    if (failure_)
        return;
    if (encoding_ == Encoding::utf8)
        return writeUtf8(cp1251, cp1251ToUtf8);
    if (const int error = writeFully(fd_, cp1251))
        failure_ = writeError(error);
}

BufferedWriter::BufferedWriter(int fd) : fd_(fd), buffer_(std::make_unique_for_overwrite<char[]>(piece)) {}

void BufferedWriter::flush()
{
    if (const int error = writeFully(fd_, std::string_view(buffer_.get(), size_)))
        failure_ = writeError(error);
    size_ = 0;
}

void BufferedWriter::write(std::string_view bytes)
{
    if (failure_)
        return;
    // What is gathered goes out first, so that the order holds even when the new bytes bypass the
    // buffer below.
    if (size_ + bytes.size() > piece)
        flush();
    if (failure_)
        return;
    // Here the buffer is empty: any gathered byte plus a full piece would have exceeded the limit
    // and been flushed.
    if (bytes.size() >= piece) {
        if (const int error = writeFully(fd_, bytes))
            failure_ = writeError(error);
        return;
    }
    std::memcpy(buffer_.get() + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
}

std::optional<Failure> BufferedWriter::finish()
{
    if (!failure_ && size_ != 0)
        flush();
    return failure_;
}

std::optional<Failure> writeEncoded(int fd, std::string_view cp1251, Encoding encoding)
{
    EncodedWriter writer(fd, encoding);
    writer.write(cp1251);
    return writer.failure();
}

} // namespace ombrix::cli
