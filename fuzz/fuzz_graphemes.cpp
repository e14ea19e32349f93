// SPDX-License-Identifier: MIT
// The letters stage against ICU's own cut of the whole text: the shortcut that asks ICU only
// where a cluster can hold more than one character must give exactly ICU's clusters.

#include "core/letters/graphemes.h"
#include "core/letters/utf8.h"
#include "fuzz/fuzz_check.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <string>
#include <vector>

namespace {

using namespace ombrix;
using namespace ombrix::fuzz;

std::vector<std::size_t> icuEnds(const std::string& text)
{
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* bi = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
    UText* ut = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    ubrk_setUText(bi, ut, &status);
    check(U_SUCCESS(status), "ICU reads the text");
    std::vector<std::size_t> ends;
    ubrk_first(bi);
    for (std::int32_t at = ubrk_next(bi); at != UBRK_DONE; at = ubrk_next(bi))
        ends.push_back(static_cast<std::size_t>(at));
    utext_close(ut);
    ubrk_close(bi);
    return ends;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (letters::firstInvalidUtf8(text))
        return 0;
    std::vector<std::size_t> ends;
    const char* expectedBegin = text.data();
    letters::forEachCluster(text, [&](const char* begin, const char* end) {
        check(begin == expectedBegin && end > begin, "the clusters follow one another without gaps");
        expectedBegin = end;
        ends.push_back(static_cast<std::size_t>(end - text.data()));
    });
    check(ends == icuEnds(text), "the clusters are ICU's");
    return 0;
}
