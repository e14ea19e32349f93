// SPDX-License-Identifier: MIT
#pragma once

// The words for every failure, in English (the catalogue's message ids) or in Russian (its
// translations): one line, UTF-8, every value shown safely for a terminal.

#include "messages/failure.h"
#include "messages/language.h"

#include <string>

namespace ombrix::messages {

/** The failure's message, without the program's name and without a line end. */
std::string message(const Failure& failure, Language language);

} // namespace ombrix::messages
