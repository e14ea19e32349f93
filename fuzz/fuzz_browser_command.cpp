// SPDX-License-Identifier: MIT
// The cut of the browser's path from its command line, against the rule: a command that
// begins with a double quote gives what stands up to the next double quote (nothing without
// one); any other gives what stands before its first blank, or all of it.

#include "core/browser_command.h"
#include "fuzz/fuzz_check.h"

#include <string>

namespace {

std::string model(std::string_view command)
{
    std::string path;
    if (!command.empty() && command[0] == '"') {
        for (std::size_t i = 1; i < command.size(); ++i) {
            if (command[i] == '"')
                return path;
            path += command[i];
        }
        return {};
    }
    for (const char c : command) {
        if (c == ' ')
            break;
        path += c;
    }
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string command(reinterpret_cast<const char*>(data), size);
    ombrix::fuzz::checkEqual(ombrix::browserPath(command), model(command), "browser path");
    return 0;
}
