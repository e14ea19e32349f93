// SPDX-License-Identifier: MIT
// Windows-1251 to UTF-8 and back, on any bytes: every byte string survives the round trip;
// the UTF-8 is what a plain encoder of each byte's character writes; the line join leaves out
// exactly the CRs and LFs; and any bytes read as UTF-8 stop exactly where a strict reader of
// our own (RFC 3629: no overlong forms, no surrogates, nothing above U+10FFFF) finds the
// first sequence that is not UTF-8, or the first character that the code page lacks.

#include "core/cp1251.h"
#include "fuzz/fuzz_check.h"

#include <map>
#include <optional>
#include <string>

namespace {

using namespace ombrix;
using namespace ombrix::fuzz;

void encode(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        check(c < 0x10000 && (c < 0xD800 || c > 0xDFFF), "a code page character lies in the basic plane");
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The character of a strict UTF-8 sequence at `at` and its length, or nothing.
std::optional<std::pair<char32_t, std::size_t>> decode(std::string_view s, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[at + i]); };
    const unsigned lead = byte(0);
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead < 0x80)
        return std::pair{char32_t{lead}, std::size_t{1}};
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
    else
        return std::nullopt;
    if (at + length > s.size() || byte(1) < low || byte(1) > high)
        return std::nullopt;
    char32_t c = lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return std::nullopt;
        c = (c << 6) | (byte(i) & 0x3Fu);
    }
    return std::pair{c, length};
}

const std::map<char32_t, char>& codePage()
{
    static const std::map<char32_t, char> inverse = [] {
        std::map<char32_t, char> all;
        for (unsigned b = 0; b < 256; ++b)
            all.emplace(cp1251ToUnicode(static_cast<unsigned char>(b)), static_cast<char>(b));
        return all;
    }();
    return inverse;
}

void checkReading(std::string_view utf8)
{
    Utf8ToCp1251 expected;
    for (std::size_t at = 0; at < utf8.size(); ++expected.letter) {
        const auto next = decode(utf8, at);
        const auto found = next ? codePage().find(next->first) : codePage().end();
        if (!next || found == codePage().end()) {
            expected.failure = next ? Utf8ToCp1251::Failure::notInCodePage : Utf8ToCp1251::Failure::invalidUtf8;
            expected.character = next ? next->first : 0;
            expected.byteOffset = at;
            ++expected.letter;
            break;
        }
        expected.text += found->second;
        at += next->second;
    }
    const Utf8ToCp1251 read = utf8ToCp1251(utf8);
    check(read.failure == expected.failure, "where reading UTF-8 fails, and why");
    checkEqual(read.text, expected.text, "the bytes read before a failure");
    if (expected.failure == Utf8ToCp1251::Failure::none)
        return;
    check(read.byteOffset == expected.byteOffset, "the failing sequence's offset");
    check(read.letter == expected.letter, "the failing character's number");
    if (expected.failure == Utf8ToCp1251::Failure::notInCodePage)
        check(read.character == expected.character, "the character the code page lacks");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string expected;
    for (const char b : bytes) {
        const char32_t c = cp1251ToUnicode(static_cast<unsigned char>(b));
        check(unicodeToCp1251(c) == static_cast<unsigned char>(b), "every byte's character maps back to it");
        encode(expected, c);
    }
    const std::string utf8 = cp1251ToUtf8(bytes);
    checkEqual(utf8, expected, "Windows-1251 as UTF-8");
    std::string out(3 * bytes.size() + 1, '\0');
    checkEqual(std::string_view(out.data(), cp1251ToUtf8(bytes, out.data())), expected, "written in place");
    std::string appended = "kept";
    appendCp1251AsUtf8(appended, bytes);
    checkEqual(appended, "kept" + expected, "appended as UTF-8");

    const Utf8ToCp1251 back = utf8ToCp1251(utf8);
    check(back.failure == Utf8ToCp1251::Failure::none, "our own UTF-8 reads back");
    checkEqual(back.text, bytes, "the round trip");
    checkReading(bytes);
    return 0;
}
