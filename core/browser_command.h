// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace ombrix {

/** The browser program's path, cut from the command with which the system opens .htm pages.
 *  A command that begins with a double quote gives the characters up to the next double
 *  quote (none without one); any other command gives the characters before its first
 *  blank, or the whole command. Nothing else is touched: no blanks are skipped, no
 *  variables expanded, no file is looked at. */
std::string browserPath(std::string_view command);

} // namespace ombrix
