// SPDX-License-Identifier: MIT
#include "cli/letters.h"

#include "core/cp1251.h"

#include <array>

namespace ombrix::cli {
namespace {

// Control characters as the window's text box refuses them: C0, DEL and C1.
bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The same for every byte of the code page, looked up once.
const std::array<bool, 256> controlBytes = [] {
    std::array<bool, 256> table{};
    for (unsigned b = 0; b < 256; ++b)
        table[b] = isControl(cp1251ToUnicode(static_cast<unsigned char>(b)));
    return table;
}();

} // namespace

std::variant<std::string, Failure> toLetters(std::string_view utf8, std::string_view option)
{
    Utf8ToCp1251 read = utf8ToCp1251(utf8);
    for (std::size_t i = 0; i < read.text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(read.text[i]);
        if (controlBytes[byte])
            return Failure{.problem = Problem::controlCharacter, .option = std::string(option), .position = i + 1,
                           .character = cp1251ToUnicode(byte)};
    }
    switch (read.failure) {
    case Utf8ToCp1251::Failure::none:
        return std::move(read.text);
    case Utf8ToCp1251::Failure::invalidUtf8:
        return Failure{.problem = Problem::invalidUtf8, .option = std::string(option), .position = read.byteOffset + 1};
    case Utf8ToCp1251::Failure::notInCodePage:
        break;
    }
    // A C1 control character is missing from the code page too, but it is named as what it is.
    const Problem problem = isControl(read.character) ? Problem::controlCharacter : Problem::notInCodePage;
    return Failure{.problem = problem, .option = std::string(option), .position = read.letter,
                   .character = read.character, .byCharacter = problem == Problem::controlCharacter};
}

std::string_view withoutByteOrderMark(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    return text;
}

std::string_view withoutFinalLineEnd(std::string_view text)
{
    // Removes one line end only: "ab\n\n" keeps its first line feed, "ab\r\n" loses both bytes,
    // and a lone "\r" at the end stays.
    if (text.ends_with('\n'))
        text.remove_suffix(text.ends_with("\r\n") ? 2 : 1);
    return text;
}

} // namespace ombrix::cli
