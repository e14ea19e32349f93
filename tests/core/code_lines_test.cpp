// SPDX-License-Identifier: MIT
#include "core/code_lines.h"
#include "core/code_types.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace ombrix;

namespace {

// How a byte from 0x80 up is written in these tests: its number in angle brackets.
std::string upperMark(unsigned char c)
{
    // The longest mark, "<255>", takes five characters and the closing zero, so eight are enough.
    char mark[8];
    const int length = std::snprintf(mark, sizeof mark, "<%u>", static_cast<unsigned>(c));
    return std::string(mark, static_cast<std::size_t>(length));
}

// The join as the list of lines gives it.
std::string joinedByTheList(std::string_view text)
{
    std::string joined;
    for (std::string_view line : codeLines(text)) {
        for (const char c : line) {
            // char may be signed, and then a byte from 0x80 up would be negative and fail this
            // comparison without the cast.
            if (static_cast<unsigned char>(c) >= 0x80)
                joined += upperMark(static_cast<unsigned char>(c));
            else
                joined += c;
        }
    }
    return joined;
}

std::string joinedInOnePass(std::string_view text)
{
    // Room for the worst case: each byte may grow to the five characters of "<255>", with 16 more
    // to spare.
    std::string out(text.size() * 5 + 16, '\0');
    // The callback writes its bytes at the given place and returns the position after them, where
    // the join goes on.
    const char* end = joinLinesTo(text, out.data(), [](char* at, unsigned char c) {
        const std::string written = upperMark(c);
        return std::copy(written.begin(), written.end(), at);
    });
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
}

TEST(CodeLines, TheOnePassJoinMatchesTheListOfLines)
{
    const std::string longLine(40, 'x');
    const std::string cases[] = {
        "a\r\nb\r\n", "a\nb", "a\n\nb\n", "a\rb\r\n\xA0\r\n", "x\r", "\r\n\r\n", "", "\r",
        "<font color=\"#FFFFFF\">\xCF</font>\r\n<font color=\"#000000\">\xF0</font>\r\n",
        longLine + "\xC0" + longLine + "\r\n" + longLine + "\xFF\xFF\r",   // upper bytes across blocks
        std::string(15, 'y') + "\r\n" + std::string(16, 'z') + "\n\xE0",  // line ends at block edges
    };
    for (const std::string& text : cases)
        EXPECT_EQ(joinedInOnePass(text), joinedByTheList(text)) << testing::PrintToString(text);
}

TEST(CodeLines, TheEmptyRemainderIsNoLineAndALoneCarriageReturnStays)
{
    EXPECT_EQ(codeLines("a\r\nb\r\n"), (std::vector<std::string_view>{"a", "b"}));
    EXPECT_EQ(codeLines("a\rb"), (std::vector<std::string_view>{"a\rb"}));
    // The carriage return between a and b stays, as no line feed follows it; the one ending the
    // text is dropped.
    EXPECT_EQ(joinLines("a\rb\r\nc\r"), "a\rbc");
}

TEST(CodeLines, TheClipboardWriterWrapsTheJoinedLinesAndMarksUpperBytesOfTagsToo)
{
    // The tags and the style flags are not in the same order: the second flag is off, and it is
    // the third tag, <i>, that is left out.
    const CodeType tags{"", "<\xC1>", "<u>", "<i>", "</\xC1>", "</u>", "</i>"};
    std::string out(64, '\0');
    const char* end = writeClipboardText("a\r\n\xE0\r\n", {true, false, true}, tags, out.data(), [](char* at, unsigned char c) {
        const std::string written = upperMark(c);
        return std::copy(written.begin(), written.end(), at);
    });
    // Tags close in the reverse order of opening. The byte 0xC1 inside a tag goes through the
    // callback as well, so <\xC1> comes out as <<193>>.
    EXPECT_EQ(std::string(out.c_str(), end), "<u><<193>>a<224></<193>></u>");
}

} // namespace
