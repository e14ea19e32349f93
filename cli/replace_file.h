// SPDX-License-Identifier: MIT
#pragma once

// Writing a file whole or not at all, as --page writes its page.

#include "cli/failure.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ombrix::cli {

/** Takes the bytes of the file piece by piece, in order. */
using FileSink = std::function<void(std::string_view)>;

/** Hands the file's bytes to its sink; a failure it returns leaves the file as it was. */
using FileWriter = std::function<std::optional<Failure>(const FileSink&)>;

/** Puts what `write` hands its sink into the file at `path`, whole or not at all: a new file
 *  of a short fixed-length name in the same folder, renamed over `path` once it is written.
 *  Links are followed, to a file that exists or not, so the file they name is written. A
 *  path that names no plain file (a device, a pipe) is written directly. The new file is
 *  removed on failure, and on SIGTERM, SIGINT or SIGHUP while it is written, after which
 *  the signal ends the program as it would have. An older file at `path` is swapped out
 *  and removed. When `write` returns a failure, the new file is removed and the failure
 *  returned. */
std::optional<Failure> replaceFile(const std::string& path, const FileWriter& write);

} // namespace ombrix::cli
