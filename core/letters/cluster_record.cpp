// SPDX-License-Identifier: MIT
#include "core/letters/cluster_record.h"

#include "core/letters/utf8.h"

#include <algorithm>

namespace ombrix::letters {

ClusterRecord::ClusterRecord(std::string_view text, std::size_t limit)
    : text_(text), limit_(limit), runBegin_(text.data()), runEnd_(text.data()), ended_(limit == 0)
{
    if (ended_)
        return;
    // About a byte for every twenty of a text of mixed scripts; a Latin one needs far fewer.
    bytes_.reserve(std::min(limit, text.size() / 16) + 16);
}

void ClusterRecord::putRun()
{
    // Pieces end between two characters, each a letter of its own.
    for (const char* p = runBegin_; p != runEnd_;) {
        const char* end = runEnd_ - p > longest ? p + longest : runEnd_;
        while (end != runEnd_ && isContinuationByte(*end))
            --end;
        bytes_.push_back(static_cast<std::uint8_t>((end - p) << 1));
        p = end;
    }
    runBegin_ = runEnd_;
}

void ClusterRecord::putLong(std::size_t length)
{
    bytes_.push_back(0);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&length);
    bytes_.insert(bytes_.end(), bytes, bytes + sizeof length);
}

// As forEachCluster decides it: nothing before the character at `next` can join it.
bool ClusterRecord::certainBreakBefore(const char* next) const
{
    if (next == text_.data())
        return true;
    const char* last = next - 1;
    while (isContinuationByte(*last))
        --last;
    const char32_t before = decodeUtf8(last).code;
    const char32_t now = decodeUtf8(next).code;
    return certainBreak(quickBreakClass(before), before == '\r', quickBreakClass(now), now);
}

} // namespace ombrix::letters
