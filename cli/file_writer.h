// SPDX-License-Identifier: MIT
#pragma once

// The part of writing a file that every system shares: the bytes through one buffer.

#include "cli/replace_file.h"

#include <optional>
#include <string>

namespace ombrix::cli {

/** Writes what `write` gives to the open file `fd` through one buffer; a failure of the
 *  writing names `path`, one that `write` returns is returned as it is. */
std::optional<Failure> writeTo(int fd, const std::string& path, const FileWriter& write);

} // namespace ombrix::cli
