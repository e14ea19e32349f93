// SPDX-License-Identifier: MIT
#include "cli/messages.h"

#include "messages/messages.h"

#ifndef OMBRIX_VERSION
// Turns a Failure into its exit code and its printed line, and builds the version line from a
// macro that must be a string literal, as adjacent literals are joined at compile time.
#define OMBRIX_VERSION "unknown"
#endif

namespace ombrix::cli {

int exitCode(const Failure& failure)
{
    switch (failure.problem) {
    case Problem::cannotRead:
    case Problem::cannotWrite:
    case Problem::readerGone:
    case Problem::outOfMemory:
        return 1;
    // A newly added Problem lands here, so one about reading, writing or memory needs its own case
    // above.
    default:
        return 2;
    }
}

std::string errorLine(const Failure& failure, Language language)
{
    return "ombrix-code: " + messages::message(failure, language) + "\n";
}

std::string versionText()
{
    return "ombrix-code " OMBRIX_VERSION "\n";
}

} // namespace ombrix::cli
