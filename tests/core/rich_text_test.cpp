// SPDX-License-Identifier: MIT
#include "core/rich_text.h"

#include "core/code_types.h"
#include "core/cp1251.h"
#include "core/generator.h"
#include "core/hex.h"

#include <gtest/gtest.h>

#include <string>

using namespace ombrix;

namespace {

// Reads code box lines back into letters with their colours, then checks how such letters are
// written as an HTML fragment and as plain text. Code made by the generator must survive the
// reading in both code types. The one-pass writeColouredCopy is held to the slower path through
// the letters, whose Windows-1251 bytes are converted to UTF-8 at the end. Spaces get tests of
// their own, since programs that collapse white space would otherwise lose them.
struct LettersCase {
    const char* name;
    std::string_view lines;
    std::vector<ColouredLetter> letters;
};

class LinesToLetters : public testing::TestWithParam<LettersCase> {};

TEST_P(LinesToLetters, GiveEachLetterTheColourOfItsLine)
{
    // Whole vectors are compared, so the count, the order, the coloured flag and the colour all
    // matter. A letter without a colour is expected to carry 0.
    EXPECT_EQ(colouredLetters(GetParam().lines), GetParam().letters);
}

// A line that matches no template is not dropped: its text comes through letter by letter without
// colour, with entities still decoded. Thus "[color=#GG0000]" gives fifteen letters. The BbCode
// row has "]" as the coloured letter itself, right after the bracket that ends the tag.
INSTANTIATE_TEST_SUITE_P(
    CodeBoxLines, LinesToLetters,
    testing::Values(
        LettersCase{"Html", "<font color=\"#0AABFF\">a</font>\r\n<font color=\"#000000\">\xC6</font>\r\n",
                    {{'a', true, rgb(0x0A, 0xAB, 0xFF)}, {'\xC6', true, clBlack}}},
        LettersCase{"BbCode", "[color=#FF0000]x[/color]\r\n[color=#00ff00]][/color]\r\n",
                    {{'x', true, rgb(255, 0, 0)}, {']', true, rgb(0, 255, 0)}}},
        LettersCase{"SpaceLineAndEntities",
                    "[color=#FFFFFF]&lt;[/color]\r\n&nbsp;\r\n<font color=\"#808080\">&raquo;</font>\r\n"
                    "<font color=\"#010203\">&amp;</font>\r\n",
                    {{'<', true, clWhite}, {' ', false, 0}, {'\xBB', true, clGray}, {'&', true, rgb(1, 2, 3)}}},
        LettersCase{"NoBreakSpaceIsALetter", "<font color=\"#FFFFFF\">\xA0</font>\r\n", {{'\xA0', true, clWhite}}},
        LettersCase{"ForeignLineKeepsItsText", "a&amp;\r\n", {{'a', false, 0}, {'&', false, 0}}},
        LettersCase{"BadDigitsMakeAForeignLine", "[color=#GG0000]\r\n",
                    {{'[', false, 0}, {'c', false, 0}, {'o', false, 0}, {'l', false, 0}, {'o', false, 0},
                     {'r', false, 0}, {'=', false, 0}, {'#', false, 0}, {'G', false, 0}, {'G', false, 0},
                     {'0', false, 0}, {'0', false, 0}, {'0', false, 0}, {'0', false, 0}, {']', false, 0}}},
        LettersCase{"Empty", "", {}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ColouredLetters, TakeAColourOnlyFromSixHexadecimalDigits)
{
    // Every byte in every place of the digits: a line is coloured exactly when all six are
    // digits of either case, and its colour is theirs.
    for (std::size_t place = 0; place < 6; ++place) {
        for (int code = 0; code < 256; ++code) {
            // A valid start that mixes both cases, so replacing one place leaves the other five
            // good and the outcome hangs on the byte under test.
            std::string digits = "a0B1c2";
            digits[place] = static_cast<char>(code);
            const std::string line = "<font color=\"#" + digits + "\">x</font>\r\n";
            const std::vector<ColouredLetter> letters = colouredLetters(line);
            bool valid = true;
            for (const char c : digits)
                valid = valid && hexValue(c).has_value();
            // Not coloured: each byte of the line is a letter, but a line feed, which splits it.
            const std::size_t foreign = line.size() - 2 - (code == '\n' ? 1 : 0);
            // A line that is read as coloured gives the single letter x. Any other gives its 14 +
            // 6 + 10 = 30 bytes without the line end, or 29 if the byte is a line feed.
            ASSERT_EQ(letters.size(), valid ? 1u : foreign) << "byte " << code << " at " << place;
            if (valid) {
                const int value = *hexValue(static_cast<char>(code));
                int channels[3] = {0xA0, 0xB1, 0xC2};
                // Two digits make a channel, the even place being the high one. A 7 at place 3
                // turns 0xB1 into 0xB7, and at place 2 into 0x71.
                channels[place / 2] = place % 2 == 0 ? (value << 4 | (channels[place / 2] & 0xF))
                                                     : ((channels[place / 2] & 0xF0) | value);
                EXPECT_EQ(letters[0].colour, rgb(channels[0], channels[1], channels[2])) << "byte " << code;
            }
        }
    }
}

TEST(ColouredLettersHtml, OneColouredElementPerLetterInsideTheStyleTags)
{
    const std::vector<ColouredLetter> letters{{'<', true, rgb(0x0A, 0xAB, 0xFF)}, {' ', false, 0}, {'\xC6', true, clBlack}};

    // The style tags wrap all the letters once, underline outermost and bold innermost. The space
    // has no colour and so stands bare between the two elements.
    EXPECT_EQ(colouredLettersHtml(letters, {true, true, true}),
              "<span style=\"white-space:pre-wrap\"><u><i><b><span style=\"color:#0AABFF\">&lt;</span> "
              "<span style=\"color:#000000\">\xC6</span></b></i></u></span>");
    EXPECT_EQ(colouredLettersHtml(letters, {false, true, false}),
              "<span style=\"white-space:pre-wrap\"><i><span style=\"color:#0AABFF\">&lt;</span> "
              "<span style=\"color:#000000\">\xC6</span></i></span>");
    // The plain text holds the characters themselves, with neither tags nor entities.
    EXPECT_EQ(plainLetters(letters), "< \xC6");
}

// What a reader that collapses white space shows of an HTML fragment of ours: its text without
// tags, each run of blanks as one and none at either end, "&nbsp;" as a no-break space (which
// never collapses); other entities as one character each.
std::string collapsedText(std::string_view html)
{
    std::string text;
    // Set while a run of blanks waits to be written. It is written only when a further character
    // comes, so " a  b " reads as "a b".
    bool blank = false;
    while (!html.empty()) {
        if (html.front() == '<') {
            // Each "<" must have its ">" further on, since the loop moves ahead by that position.
            // The letter "<" itself arrives as an entity and is not taken for a tag.
            html.remove_prefix(html.find('>') + 1);
            continue;
        }
        char c = html.front();
        std::size_t length = 1;
        if (c == '&') {
            length = html.find(';') + 1;
            // An entity counts as one character whatever it stands for, which is enough for
            // comparing lengths. Only the no-break space needs telling apart.
            c = html.starts_with("&nbsp;") ? '\xA0' : '&';
        }
        html.remove_prefix(length);
        if (c == ' ') {
            blank = true;
            continue;
        }
        // A run at the very start is dropped here because nothing has been written yet, and one at
        // the end never reaches this point.
        if (blank && !text.empty())
            text.push_back(' ');
        blank = false;
        text.push_back(c);
    }
    return text;
}

TEST(ColouredLettersHtml, KeepsEverySpaceWhereReadersCollapseThem)
{
    // Every text of up to eight letters and spaces, coloured or not by turns: each keeps its
    // length, and a space stays a space where it alone stands between letters.
    for (int length = 1; length <= 8; ++length) {
        for (unsigned pattern = 0; pattern < (1u << length); ++pattern) {
            std::vector<ColouredLetter> letters;
            std::string shown;
            for (int i = 0; i < length; ++i) {
                // Bit i of the pattern makes position i a space, so the loop covers all the mixes
                // of a length. Length 3 with pattern 2 is "a a".
                const bool space = (pattern >> i & 1u) != 0;
                // Positions 1, 4 and 7 are coloured, which puts spaces both inside and outside
                // colour elements.
                letters.push_back({space ? ' ' : 'a', i % 3 == 1, rgb(i, 0, 0)});
                shown.push_back(space ? ' ' : 'a');
            }
            const std::string read = collapsedText(colouredLettersHtml(letters, {true, false, true}));
            // A collapsed or trimmed space would make the text read shorter than the one that went
            // in.
            ASSERT_EQ(read.size(), shown.size()) << "'" << shown << "' read as '" << read << "'";
            // The bounds leave a neighbour on either side. Writing at + 1 on the left keeps the
            // unsigned size from being reduced below zero.
            for (std::size_t at = 1; at + 1 < shown.size(); ++at) {
                if (shown.substr(at - 1, 3) == "a a") {
                    // The length alone would also pass if every space became a no-break one. Here
                    // the lone space must be an ordinary one.
                    EXPECT_EQ(read[at], ' ') << "'" << shown << "' at " << at;
                }
            }
        }
    }
}

TEST(ColouredLettersHtml, WritesRunsOfSpacesAsBrowsersDo)
{
    const auto html = [](std::string_view text) {
        std::vector<ColouredLetter> letters;
        for (const char c : text)
            letters.push_back({c, false, 0});
        const std::string fragment = colouredLettersHtml(letters, {});
        const std::string_view open = "<span style=\"white-space:pre-wrap\">";
        // Cuts off the outer element to leave the letters alone: the 7 is the length of "</span>".
        return fragment.substr(open.size(), fragment.size() - open.size() - 7);
    };
    EXPECT_EQ(html("a b"), "a b");
    EXPECT_EQ(html("a  b"), "a &nbsp;b");
    // Plain and no-break spaces alternate, so no two plain ones meet and collapse. Three spaces
    // between letters give plain, no-break, plain.
    EXPECT_EQ(html("a   b"), "a &nbsp; b");
    // At either end of the text a plain space would be trimmed, so even a single one is written as
    // no-break.
    EXPECT_EQ(html(" a"), "&nbsp;a");
    EXPECT_EQ(html("a "), "a&nbsp;");
    EXPECT_EQ(html("  "), "&nbsp;&nbsp;");
    // A coloured space gets its own element, yet still counts as the end of the text and becomes
    // no-break.
    EXPECT_EQ(colouredLettersHtml({{'a', false, 0}, {' ', true, clWhite}}, {}),
              "<span style=\"white-space:pre-wrap\">a<span style=\"color:#FFFFFF\">&nbsp;</span></span>");
}

TEST(ColouredLetters, ReadTheLinesOfBothCodeTypesAsTheirTemplatesWriteThem)
{
    GeneratorInput input;
    // Eight Windows-1251 bytes that mix letters, a space, and characters with a special meaning in
    // HTML.
    input.text = "\xCF\xF0\xE8 \"&\"\xBB";
    input.start = rgb(0x12, 0xAB, 0xEF);
    input.end = rgb(0xFE, 0x01, 0x9C);
    const std::vector<ColouredLetter> html = colouredLetters(generateCode(input, htmlCodeType.colorFmt));
    const std::vector<ColouredLetter> bbCode = colouredLetters(generateCode(input, bbCodeType.colorFmt));

    // Stops the test on a wrong count, as the loop and the calls of front and back below need
    // matching, non-empty letters.
    ASSERT_EQ(html.size(), input.text.size());
    EXPECT_EQ(bbCode, html);
    for (std::size_t i = 0; i < html.size(); ++i) {
        EXPECT_EQ(html[i].letter, input.text[i]);
        // The space's line holds no colour, so the reader cannot give it one.
        EXPECT_EQ(html[i].coloured, input.text[i] != ' ');
    }
    // The ramp's ends must come back exactly, not merely near the chosen colours.
    EXPECT_EQ(html.front().colour, input.start);
    EXPECT_EQ(html.back().colour, input.end);
}

struct CopyCase {
    const char* name;
    std::string code;
    Styles styles;
};

class ColouredCopy : public testing::TestWithParam<CopyCase> {};

TEST_P(ColouredCopy, WritesInOnePassWhatTheLettersGiveInUtf8)
{
    // The target starts with old content, which must be gone afterwards. In the Empty row nothing
    // but the sink's own resizing could hide it.
    std::string html = "left over";
    std::string plain;
    ResizingSink htmlSink(html);
    ResizingSink plainSink(plain);
    writeColouredCopy(GetParam().code, GetParam().styles, htmlSink, plainSink);

    const std::vector<ColouredLetter> letters = colouredLetters(GetParam().code);
    // Both sinks are still alive here, so the strings must have their final size and content by
    // the time writeColouredCopy returns.
    EXPECT_EQ(html, cp1251ToUtf8(colouredLettersHtml(letters, GetParam().styles)));
    EXPECT_EQ(plain, cp1251ToUtf8(plainLetters(letters)));
}

// The rows cover no input, spaces at the ends and in runs, line ends without a carriage return,
// and a colour of only two digits, which leaves its line foreign. In the last row 5000 quotation
// marks take 30000 bytes.
INSTANTIATE_TEST_SUITE_P(
    CodeBoxTexts, ColouredCopy,
    testing::Values(
        CopyCase{"Empty", "", {true, true, true}},
        CopyCase{"HtmlWithSpaces",
                 "&nbsp;\r\n<font color=\"#0aabff\">\xC6</font>\r\n&nbsp;\r\n&nbsp;\r\n&nbsp;\r\n"
                 "<font color=\"#000000\">&raquo;</font>\r\n&nbsp;\r\n",
                 {true, false, false}},
        CopyCase{"BbCodeAndForeignLines", "[color=#FF0000]x[/color]\nplain  text\n[color=#F0]y[/color]\n", {false, true, true}},
        // Six bytes for each quotation mark, far past the first guess at the size.
        CopyCase{"OutgrowsTheFirstGuess", std::string(5000, '"') + "\r\n", {}}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
