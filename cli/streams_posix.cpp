// SPDX-License-Identifier: MIT
#include "cli/streams.h"

#include <cerrno>
#include <unistd.h>

namespace ombrix::cli {

// Wraps read(2) and write(2) so that a signal does not surface as an error: reading returns after
// one successful call, which may give less than asked, while writing repeats until everything is
// taken.
std::ptrdiff_t readSome(int fd, char* buffer, std::size_t size)
{
    for (;;) {
        const ssize_t got = ::read(fd, buffer, size);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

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
