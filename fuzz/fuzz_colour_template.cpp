// SPDX-License-Identifier: MIT
// Any colour-letter template: either refused with std::invalid_argument, or filled within
// the room it promises, the same by append and by write. Where a template keeps to the
// conversions that printf writes alike ("%x" with a width below 100 that begins with no 0
// and a precision of at least 1, "%s" bare, "%%"), its filling must be printf's with upper-case digits.

#include "core/colour_template.h"
#include "fuzz/fuzz_check.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace ombrix;
using namespace ombrix::fuzz;

bool digit(char c) { return c >= '0' && c <= '9'; }

// The printf format that fills `format` alike, or "" when `format` goes beyond the plain forms.
std::string printfFormat(std::string_view format)
{
    std::string out;
    for (std::size_t at = 0; at < format.size(); ++at) {
        const char c = format[at];
        out += c;
        if (c == '\0')
            return {};
        if (c != '%')
            continue;
        if (++at < format.size() && format[at] == '%') {
            out += '%';
            continue;
        }
        if (at < format.size() && format[at] == '0')
            return {}; // a leading 0 is printf's flag for zeros, a plain width here
        for (std::size_t digits = 0; at < format.size() && digit(format[at]) && digits < 2; ++digits)
            out += format[at++];
        if (at < format.size() && format[at] == '.') {
            out += format[at++];
            int precision = 0;
            for (std::size_t digits = 0; at < format.size() && digit(format[at]) && digits < 2; ++digits) {
                precision = precision * 10 + (format[at] - '0');
                out += format[at++];
            }
            if (precision == 0)
                return {}; // a precision of 0 lets printf drop a zero
        }
        if (at >= format.size())
            return {};
        if (format[at] == 'x' || format[at] == 'X')
            out += 'X';
        else if (format[at] == 's' && out.back() == '%')
            out += 's';
        else
            return {};
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const int r = provider.ConsumeIntegral<std::uint8_t>();
    const int g = provider.ConsumeIntegral<std::uint8_t>();
    const int b = provider.ConsumeIntegral<std::uint8_t>();
    const std::string text = provider.ConsumeRandomLengthString(32);
    const std::string format = provider.ConsumeRemainingBytesAsString();

    std::vector<char> written;
    std::string appended = "kept";
    try {
        const ColourTemplate colourTemplate(format);
        colourTemplate.append(appended, r, g, b, text);
        written.resize(colourTemplate.longest(text.size()) + 1);
        const char* end = colourTemplate.write(written.data(), r, g, b, text);
        check(end >= written.data() && static_cast<std::size_t>(end - written.data()) <= colourTemplate.longest(text.size()),
              "a filling stays within the room that longest() promises");
        written.resize(static_cast<std::size_t>(end - written.data()));
    } catch (const std::invalid_argument&) {
        return 0;
    }
    const std::string_view filling = std::string_view(appended).substr(4);
    check(appended.starts_with("kept"), "append keeps what the string held");
    checkEqual(filling, std::string_view(written.data(), written.size()), "append and write");

    const std::string like = printfFormat(format);
    if (like.empty() || text.find('\0') != std::string::npos)
        return 0;
    std::vector<char> expected(format.size() + text.size() + 3 * 100 + 1);
    const int length = std::snprintf(expected.data(), expected.size(), like.c_str(), r, g, b, text.c_str());
    check(length >= 0, "printf fills the plain form");
    checkEqual(filling, std::string_view(expected.data(), static_cast<std::size_t>(length)), "filling against printf");
    return 0;
}
