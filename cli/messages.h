// SPDX-License-Identifier: MIT
#pragma once

// What the program says: the one-line error messages, the help and the version,
// in English, or in Russian under a Russian locale.

#include "cli/failure.h"

#include <string>

namespace ombrix::cli {

enum class Language { english, russian };

/** The language of the messages from the locale variables, each possibly null: the first
 *  that is set and not empty of LC_ALL, LC_MESSAGES and LANG decides; Russian when it
 *  begins with "ru". */
Language messageLanguage(const char* lcAll, const char* lcMessages, const char* lang);

/** The error line, "ombrix-code: " and the message, ended by a line feed; UTF-8. */
std::string errorLine(const Failure& failure, Language language);

std::string helpText(Language language);

std::string versionText();

} // namespace ombrix::cli
