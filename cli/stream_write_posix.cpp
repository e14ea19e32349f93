// SPDX-License-Identifier: MIT
#include "cli/stream_write.h"

#include <cerrno>
#include <unistd.h>

namespace ombrix::cli {

// Hands the bytes to write(2) until none are left, since one call may take only part of them, and
// goes on after a signal.
int writeFully(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

} // namespace ombrix::cli
