// SPDX-License-Identifier: MIT
#pragma once

// The program reports failures of input and output by errno, as the C library names them.

namespace ombrix::cli {

/** The errno that stands for the Windows error `error` (of GetLastError). */
int errnoOf(unsigned long error);

} // namespace ombrix::cli
