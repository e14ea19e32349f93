// SPDX-License-Identifier: MIT
#include "core/rich_text.h"

#include <gtest/gtest.h>

using namespace ombrix;

namespace {

struct LettersCase {
    const char* name;
    std::string_view lines;
    std::vector<ColouredLetter> letters;
};

class LinesToLetters : public testing::TestWithParam<LettersCase> {};

TEST_P(LinesToLetters, GiveEachLetterTheColourOfItsLine)
{
    EXPECT_EQ(colouredLetters(GetParam().lines), GetParam().letters);
}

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

TEST(ColouredLettersHtml, OneColouredElementPerLetterInsideTheStyleTags)
{
    const std::vector<ColouredLetter> letters{{'<', true, rgb(0x0A, 0xAB, 0xFF)}, {' ', false, 0}, {'\xC6', true, clBlack}};

    EXPECT_EQ(colouredLettersHtml(letters, {true, true, true}),
              "<span style=\"white-space:pre-wrap\"><u><i><b><span style=\"color:#0AABFF\">&lt;</span> "
              "<span style=\"color:#000000\">\xC6</span></b></i></u></span>");
    EXPECT_EQ(colouredLettersHtml(letters, {false, true, false}),
              "<span style=\"white-space:pre-wrap\"><i><span style=\"color:#0AABFF\">&lt;</span> "
              "<span style=\"color:#000000\">\xC6</span></i></span>");
    EXPECT_EQ(plainLetters(letters), "< \xC6");
}

} // namespace
