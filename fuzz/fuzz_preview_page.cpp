// SPDX-License-Identifier: MIT
// The preview page's bytes against the order of its pieces: the fixed head up to "<body ",
// the background, the font's span, the style tags, the code lines as the copy joins them
// and the closing tags. Nothing inserted is escaped.

#include "core/code_lines.h"
#include "core/preview_page.h"
#include "fuzz/fuzz_check.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

namespace {

using namespace ombrix;
using namespace ombrix::fuzz;

std::string hex(TColor c)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned channel : {c & 0xFFu, (c >> 8) & 0xFFu, (c >> 16) & 0xFFu}) {
        out += digits[channel >> 4];
        out += digits[channel & 0xFu];
    }
    return out;
}

std::string body(const PageSettings& s, std::string_view code)
{
    std::string page = s.pictureMode ? "background=\"file://" + s.picture : "bgcolor=\"#" + hex(s.background);
    page += "\"><span style=\"font-family: '" + s.fontName + "'; font-size: " + std::to_string(s.fontPoints) + "px;\">";
    page += std::string(s.styles.bold ? "<b>" : "") + (s.styles.italic ? "<i>" : "") + (s.styles.underline ? "<u>" : "");
    page += joinLines(code); // the same lines as the copy joins, checked on their own elsewhere
    page += std::string(s.styles.underline ? "</u>" : "") + (s.styles.italic ? "</i>" : "") + (s.styles.bold ? "</b>" : "");
    return page + "</span></body></html>";
}

// The head does not depend on the settings: the page for empty settings shows it.
std::string_view head()
{
    static const std::string page = previewPage(PageSettings{}, {});
    static const std::string_view fixed = std::string_view(page).substr(0, page.find("<body ") + 6);
    return fixed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    PageSettings settings;
    const auto flags = provider.ConsumeIntegral<std::uint8_t>();
    settings.pictureMode = (flags & 1u) != 0;
    settings.styles = {(flags & 2u) != 0, (flags & 4u) != 0, (flags & 8u) != 0};
    settings.background = provider.ConsumeIntegral<std::uint32_t>() & 0xFFFFFFu;
    settings.fontPoints = provider.ConsumeIntegral<int>();
    settings.fontName = provider.ConsumeRandomLengthString(64);
    settings.picture = provider.ConsumeRandomLengthString(256);
    const std::string code = provider.ConsumeRemainingBytesAsString();

    check(head().starts_with("<html><head>") && head().ends_with("</head><body "), "the page begins with its head");
    const std::string page = previewPage(settings, code);
    checkEqual(page, std::string(head()) + body(settings, code), "preview page");
    return 0;
}
