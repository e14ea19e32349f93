// SPDX-License-Identifier: MIT
#pragma once

// What the program says: the one-line error messages, the help and the version, in English,
// or in Russian under a Russian locale (messages/, through gettext's catalogue).

#include "cli/failure.h"
#include "messages/language.h"

#include <string>

namespace ombrix::cli {

using messages::Language;
using messages::messageLanguage;

/** The error line, "ombrix-code: " and the message, ended by a line feed; UTF-8. */
std::string errorLine(const Failure& failure, Language language);

std::string helpText(Language language);

std::string versionText();

} // namespace ombrix::cli
