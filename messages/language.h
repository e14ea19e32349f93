// SPDX-License-Identifier: MIT
#pragma once

// The languages the messages are written in.

namespace ombrix::messages {

enum class Language { english, russian };

/** The language of the messages from the locale variables, each possibly null: the first
 *  that is set and not empty of LC_ALL, LC_MESSAGES and LANG decides; Russian when it
 *  begins with "ru". */
Language messageLanguage(const char* lcAll, const char* lcMessages, const char* lang);

} // namespace ombrix::messages
