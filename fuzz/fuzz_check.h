// SPDX-License-Identifier: MIT
#pragma once

// What the fuzz targets share: a check that stops the run with the two sides of a
// mismatch, so that libFuzzer keeps the input that shows it.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace ombrix::fuzz {

inline void check(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
}

/** Stops with the first place where `actual` differs from `expected`. */
inline void checkEqual(std::string_view actual, std::string_view expected, const char* what)
{
    if (actual == expected)
        return;
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    const std::size_t from = at > 40 ? at - 40 : 0;
    std::fprintf(stderr, "%s differs at byte %zu of %zu (expected %zu bytes)\n  actual:   %.*s\n  expected: %.*s\n",
                 what, at, actual.size(), expected.size(),
                 static_cast<int>(std::min<std::size_t>(actual.size() - from, 120)), actual.data() + from,
                 static_cast<int>(std::min<std::size_t>(expected.size() - from, 120)), expected.data() + from);
    std::abort();
}

} // namespace ombrix::fuzz
