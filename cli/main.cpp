// SPDX-License-Identifier: MIT
// ombrix-code: the colour-ramp generator on the command line.
#include "cli/run.h"

#include <cstdlib>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const auto language = ombrix::cli::messageLanguage(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                                       std::getenv("LANG"));
    return ombrix::cli::run(args, language);
}
