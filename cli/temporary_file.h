// SPDX-License-Identifier: MIT
#pragma once

// The new file that a page is written into before it is renamed over the page, and the
// clean-up of those that killed runs left behind.

#include <string>
#include <variant>

namespace ombrix::cli {

struct TemporaryFile {
    int fd = -1;
    std::string path;
};

/** A new file ".ombrix-XXXXXX" in `folder`, opened for writing and locked (flock) while it
 *  is open, so that another run can tell it from one left by a run that was killed; the
 *  errno when it cannot be made. */
std::variant<TemporaryFile, int> createTemporaryFile(const std::string& folder);

/** Removes the files of createTemporaryFile() in `folder` that no living process holds
 *  (the kernel drops a lock when its process ends, however it ends): plain files of this
 *  user alone, never a link, a folder or another user's file. */
void removeLeftTemporaryFiles(const std::string& folder);

} // namespace ombrix::cli
