// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace ombrix::platform {

/** The bytes of the regular file at `path`; nothing for anything else (a FIFO or a device is
 *  never waited on) or a file that cannot be opened. */
std::optional<std::string> regularFileBytes(const std::string& path);

} // namespace ombrix::platform
