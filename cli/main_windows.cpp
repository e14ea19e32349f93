// SPDX-License-Identifier: MIT
// ombrix-code for Windows: the same run as elsewhere, with the arguments taken in UTF-16 and
// the standard streams made binary, so that the text's bytes pass untouched: no LF turned
// into CR LF, no Ctrl+Z taken for the end of the input.
#include "cli/run.h"
#include "cli/utf16.h"

#include <windows.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The messages follow the language of the user's Windows, as its own programs do.
ombrix::cli::Language userInterfaceLanguage()
{
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_RUSSIAN ? ombrix::cli::Language::russian
                                                                      : ombrix::cli::Language::english;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    for (const int fd : {0, 1, 2})
        _setmode(fd, _O_BINARY);
    std::vector<std::string> utf8;
    for (int i = 1; i < argc; ++i)
        utf8.push_back(ombrix::cli::utf8FromWide(argv[i]));
    const std::vector<std::string_view> args(utf8.begin(), utf8.end());
    return ombrix::cli::run(args, userInterfaceLanguage());
}
