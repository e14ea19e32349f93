// SPDX-License-Identifier: MIT
#include "cli/file_writer.h"

#include "cli/io.h"

#include <new>

namespace ombrix::cli {

std::optional<Failure> writeTo(int fd, const std::string& path, const FileWriter& write)
{
    BufferedWriter writer(fd);
    std::optional<Failure> refused;
    try {
        refused = write([&writer](std::string_view bytes) { writer.write(bytes); });
    } catch (const std::bad_alloc&) {
        // The new file is removed as on any failure; the page that was there stays.
        return Failure{.problem = Problem::outOfMemory};
    }
    std::optional<Failure> failure = writer.finish();
    if (refused)
        return refused;
    if (failure)
        failure->file = path;
    return failure;
}

} // namespace ombrix::cli
