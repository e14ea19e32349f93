// SPDX-License-Identifier: MIT
#pragma once

// Reading the text and writing the output, through file descriptors.

#include "cli/failure.h"
#include "cli/options.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ombrix::cli {

/** Everything that can be read from `fd` until its end. */
std::variant<std::string, Failure> readAll(int fd);

/** Writes Windows-1251 text to a file descriptor piece by piece, as it is or as UTF-8;
 *  after a failure it writes nothing more. */
class EncodedWriter {
public:
    EncodedWriter(int fd, Encoding encoding) : fd_(fd), encoding_(encoding) {}
    void write(std::string_view cp1251);
    /** The first failure, if any. */
    const std::optional<Failure>& failure() const { return failure_; }

private:
    int fd_;
    Encoding encoding_;
    void writeUtf8(std::string_view cp1251, std::size_t (*convert)(std::string_view, char*));

    std::unique_ptr<char[]> utf8_;
    std::optional<Failure> failure_;
};

/** Gathers small pieces of output and writes them to a file descriptor a large piece at a
 *  time; after a failure it writes nothing more. */
class BufferedWriter {
public:
    explicit BufferedWriter(int fd);
    void write(std::string_view bytes);
    /** Writes what is gathered; returns the first failure, if any. */
    std::optional<Failure> finish();

private:
    void flush();

    int fd_;
    std::unique_ptr<char[]> buffer_;
    std::size_t size_ = 0;
    std::optional<Failure> failure_;
};

/** Writes Windows-1251 bytes to `fd`, as they are or as UTF-8. */
std::optional<Failure> writeEncoded(int fd, std::string_view cp1251, Encoding encoding);

} // namespace ombrix::cli
