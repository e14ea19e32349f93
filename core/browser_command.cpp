// SPDX-License-Identifier: MIT
#include "core/browser_command.h"

namespace ombrix {

// Cuts the program out of a command: `"C:\a b\x.exe" %1` gives `C:\a b\x.exe`, while `"C:\a b`
// with no closing quote gives an empty string.
std::string browserPath(std::string_view command)
{
    if (!command.empty() && command.front() == '"') {
        command.remove_prefix(1);
        const std::size_t close = command.find('"');
        if (close == std::string_view::npos)
            return {};
        return std::string(command.substr(0, close));
    }
    return std::string(command.substr(0, command.find(' ')));
}

} // namespace ombrix
