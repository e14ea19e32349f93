// SPDX-License-Identifier: MIT
#pragma once

// Reading the text and writing the output, through file descriptors.

#include "cli/failure.h"
#include "cli/options.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ombrix::cli {

/** Everything that can be read from `fd` until its end. */
std::variant<std::string, Failure> readAll(int fd);

/** Writes Windows-1251 bytes to `fd`, as they are or as UTF-8. */
std::optional<Failure> writeEncoded(int fd, std::string_view cp1251, Encoding encoding);

/** Puts `bytes` in the file at `path` whole or not at all: a new file in the same folder,
 *  renamed over `path` once it is written; a link is followed, so the file it names is
 *  replaced. A path that names no plain file (a device, a pipe) is written directly. */
std::optional<Failure> replaceFile(const std::string& path, std::string_view bytes);

} // namespace ombrix::cli
