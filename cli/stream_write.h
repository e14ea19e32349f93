// SPDX-License-Identifier: MIT
#pragma once

// Writing bytes to a file descriptor, the one place where the systems differ in it: on
// Windows a console is given text, not bytes.

#include <string_view>

namespace ombrix::cli {

/** Writes all of `bytes` to `fd`; 0, or the errno of the failed write. */
int writeFully(int fd, std::string_view bytes);

} // namespace ombrix::cli
