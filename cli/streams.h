// SPDX-License-Identifier: MIT
#pragma once

// Reading and writing the bytes of a file descriptor, where the systems differ: on Windows a
// console is read and written as text, not as bytes.

#include <cstddef>
#include <string_view>

namespace ombrix::cli {

/** Reads up to `size` bytes from `fd` into `buffer`: how many, 0 at the end, or -1 with errno
 *  set. A console on Windows gives its text as UTF-8, line ends as LF, and ends at Ctrl+Z. */
std::ptrdiff_t readSome(int fd, char* buffer, std::size_t size);

/** Writes all of `bytes` to `fd`; 0, or the errno of the failed write. */
int writeFully(int fd, std::string_view bytes);

} // namespace ombrix::cli
