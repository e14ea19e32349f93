// SPDX-License-Identifier: MIT
// The browser's sandbox, told from any desktop id, desktop path and program: no sandbox has
// no name; a snap's name is one that snapd allows (lower-case letters, digits, hyphens), so
// that it can never lead a folder path elsewhere; the same inputs give the same answer. And
// a page under /tmp is always one that a snap cannot read.

#include "core/browser_sandbox.h"
#include "fuzz/fuzz_check.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

namespace {

using namespace ombrix;
using namespace ombrix::fuzz;

bool snapdName(std::string_view name)
{
    if (name.empty())
        return false;
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const std::string desktopId = provider.ConsumeRandomLengthString(64);
    const std::string desktopPath = provider.ConsumeRandomLengthString(128);
    const std::string home = provider.ConsumeRandomLengthString(64);
    const std::string program = provider.ConsumeRemainingBytesAsString();

    const BrowserSandbox sandbox = browserSandbox(desktopId, desktopPath, program);
    check(sandbox == browserSandbox(desktopId, desktopPath, program), "the same inputs give the same sandbox");
    if (sandbox.kind == SandboxKind::none)
        check(sandbox.name.empty(), "no sandbox has no name");
    if (sandbox.kind == SandboxKind::snap)
        check(snapdName(sandbox.name), "a snap's name is one that snapd allows");

    check(snapCannotRead("/tmp/" + program, home), "a snap cannot read its host's /tmp");
    (void)snapCannotRead(program, home);
    return 0;
}
