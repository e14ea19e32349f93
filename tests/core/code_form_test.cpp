// SPDX-License-Identifier: MIT
// The code written without line ends or in UTF-8 against the code box's lines joined and
// converted afterwards.
#include "core/code_lines.h"
#include "core/code_types.h"
#include "core/cp1251.h"
#include "core/generator.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace ombrix;

namespace {

// Every byte but the two line-end characters, with blanks and the entity characters drawn
// as often as all the rest together.
std::string randomText(std::mt19937_64& random, std::size_t length)
{
    static const std::string common = "  \"&<>\xA7\xA9\xAB\xAE\xB0\xB1\xBB";
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<std::size_t> pickCommon(0, common.size() - 1);
    std::string text(length, ' ');
    for (char& c : text) {
        do
            c = random() % 2 == 0 ? common[pickCommon(random)] : static_cast<char>(anyByte(random));
        while (c == '\r' || c == '\n');
    }
    return text;
}

// Both sides of the 2,048 letters where the short-ramp writer gives way to the long one.
std::size_t randomLength(std::mt19937_64& random)
{
    switch (std::uniform_int_distribution<int>(0, 3)(random)) {
    case 0: return std::uniform_int_distribution<std::size_t>(2, 40)(random);
    case 1: return std::uniform_int_distribution<std::size_t>(2030, 2070)(random);
    case 2: return std::uniform_int_distribution<std::size_t>(41, 2029)(random);
    default: return std::uniform_int_distribution<std::size_t>(2071, 9000)(random);
    }
}

TColor randomColour(std::mt19937_64& random)
{
    std::uniform_int_distribution<int> byte(0, 255);
    return rgb(byte(random), byte(random), byte(random));
}

// The code in a form, made the old way: the code box's lines, joined and converted.
std::string byConversion(const GeneratorInput& in, std::string_view format, CodeForm form)
{
    std::string code = generateCode(in, format);
    if (!form.lineEnds)
        code = joinLines(code);
    return form.utf8 ? cp1251ToUtf8(code) : code;
}

std::string streamed(const GeneratorInput& in, std::string_view format, CodeForm form)
{
    std::string code;
    writeCode(in, format, form, [&code](std::string_view piece) { code += piece; });
    return code;
}

TEST(CodeForm, EveryFormEqualsTheLinesJoinedAndConverted)
{
    // The two code types, a fixed layout with literal text from 0x80 up, and templates that
    // only the general interpreter takes.
    const std::string_view templates[] = {htmlCodeType.colorFmt, bbCodeType.colorFmt,
                                          "\xAB%2.2x%2.2x%2.2x\xE0%s\xBB\xB9", "%x|\xC0%2.2X%3.2x %s%%",
                                          "<span style=\"color: #%2.2x%2.2x%2.2x\">%s</span>"};
    const CodeForm forms[] = {{.lineEnds = false, .utf8 = false}, {.lineEnds = true, .utf8 = true},
                              {.lineEnds = false, .utf8 = true}, {.lineEnds = true, .utf8 = false}};
    std::mt19937_64 random(20261222);
    for (int run = 0; run < 500; ++run) {
        const std::string text = randomText(random, randomLength(random));
        GeneratorInput in;
        in.text = text;
        in.start = randomColour(random);
        in.middle = randomColour(random);
        in.end = run % 5 == 0 ? in.start : randomColour(random);
        in.threeColour = run % 2 == 1;
        in.maximum = static_cast<int>(text.size());
        in.position = std::uniform_int_distribution<int>(1, in.maximum)(random);
        const std::string_view format = templates[static_cast<std::size_t>(run) % std::size(templates)];
        for (const CodeForm form : forms) {
            const std::string expected = byConversion(in, format, form);
            SCOPED_TRACE(testing::Message() << "run " << run << ", " << text.size() << " letters, line ends "
                                            << form.lineEnds << ", UTF-8 " << form.utf8);
            ASSERT_EQ(codeSize(in, format, form), expected.size());
            std::string written(expected.size(), '\0');
            ASSERT_EQ(writeCode(written.data(), in, format, form), written.data() + written.size());
            ASSERT_EQ(written, expected);
            ASSERT_EQ(streamed(in, format, form), expected);
        }
    }
}

TEST(CodeForm, BlanksAndLettersTakeTheirShapeInEachForm)
{
    GeneratorInput in;
    const std::string text = "\xC6 \xB9&";  // "Ж", a blank, "№" and an ampersand
    in.text = text;
    in.start = rgb(0, 0, 0);
    in.end = rgb(0, 0, 3);
    EXPECT_EQ(streamed(in, bbCodeType.colorFmt, {.lineEnds = false, .utf8 = true}),
              "[color=#000000]\xD0\x96[/color]&nbsp;[color=#000002]\xE2\x84\x96[/color][color=#000003]&amp;[/color]");
    EXPECT_EQ(streamed(in, bbCodeType.colorFmt, {.lineEnds = true, .utf8 = false}),
              "[color=#000000]\xC6[/color]\r\n&nbsp;\r\n[color=#000002]\xB9[/color]\r\n[color=#000003]&amp;[/color]\r\n");
}

} // namespace
