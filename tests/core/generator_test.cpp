// SPDX-License-Identifier: MIT
#include "core/code_lines.h"
#include "core/code_types.h"
#include "core/entities.h"
#include "core/ramp/extended.h"
#include "core/generator.h"
#include "core/writer/fixed_lines_wide.h"
#include "core/writer/line_sizes.h"
#include "core/writer/line_targets.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <map>
#include <vector>

using namespace ombrix;

namespace {

// The lines are copied because codeLines() gives views into `code`, and callers pass the temporary
// that generateCode() returns, which is gone after the call.
std::vector<std::string> linesOf(const std::string& code)
{
    std::vector<std::string> lines;
    for (std::string_view line : codeLines(code))
        lines.emplace_back(line);
    return lines;
}

std::string html(const char* hex, const std::string& letter)
{
    return std::string("<font color=\"#") + hex + "\">" + letter + "</font>";
}

// A ramp on the red channel alone: the letter's line carries its red value.
std::string redAt(int from, int to, int letters, int index)
{
    // A plain letter, since a blank would give a line without a colour.
    const std::string text(static_cast<std::size_t>(letters), 'a');
    GeneratorInput in;
    in.text = text;
    in.start = rgb(from, 0, 0);
    in.end = rgb(to, 0, 0);
    const auto lines = linesOf(generateCode(in, htmlCodeType.colorFmt));
    // `index` counts from one. The text before the red digits, <font color="#, is 14 characters
    // long, so the two at offset 14 are red.
    return lines.at(static_cast<std::size_t>(index - 1)).substr(14, 2);
}

struct WorkedValue {
    int from, to, letters, index;
    const char* hex;
};

class RampWorkedValue : public testing::TestWithParam<WorkedValue> {};

TEST_P(RampWorkedValue, LetterTakesItsRoundedRampValue)
{
    const WorkedValue& v = GetParam();
    EXPECT_EQ(redAt(v.from, v.to, v.letters, v.index), v.hex);
}

// Three letters make two steps, so the middle one stands on half the difference. From 0 to 255
// that is 127.5, which goes to 128, or 80 in hex; from 255 to 0 it is 255 − 128 = 127, or 7F. With
// 247 to 0 over seven letters, the fourth gets 247 − 123 = 124, or 7C.
INSTANTIATE_TEST_SUITE_P(Channels, RampWorkedValue,
    testing::Values(WorkedValue{0, 255, 3, 1, "00"}, WorkedValue{0, 255, 3, 2, "80"}, WorkedValue{0, 255, 3, 3, "FF"},
                    WorkedValue{255, 0, 3, 1, "FF"}, WorkedValue{255, 0, 3, 2, "7F"}, WorkedValue{255, 0, 3, 3, "00"},
                    WorkedValue{0, 1, 3, 1, "00"}, WorkedValue{0, 1, 3, 2, "00"}, WorkedValue{0, 1, 3, 3, "01"},
                    WorkedValue{0, 5, 7, 4, "03"}, WorkedValue{247, 0, 7, 4, "7C"}));

// The position counts letters from one, and `maximum` is the position of the last letter, so 1 and
// `maximum` are the two ends of the text.
GeneratorInput input(const std::string& text, bool threeColour = false, int position = 2)
{
    GeneratorInput in;
    in.text = text;
    in.start = rgb(0, 0, 0);
    in.middle = rgb(10, 171, 255);
    in.end = rgb(200, 100, 50);
    in.threeColour = threeColour;
    in.position = position;
    in.maximum = static_cast<int>(text.size());
    return in;
}

TEST(Generator, TwoLettersTakeExactlyTheStartAndEndColours)
{
    const std::string text = "Hi";
    EXPECT_EQ(linesOf(generateCode(input(text), htmlCodeType.colorFmt)),
              (std::vector<std::string>{html("000000", "H"), html("C86432", "i")}));
}

TEST(Generator, EveryLineEndsWithCrLfAndTheLastToo)
{
    const std::string text = "ab";
    EXPECT_EQ(generateCode(input(text), bbCodeType.colorFmt),
              "[color=#000000]a[/color]\r\n[color=#C86432]b[/color]\r\n");
}

// The blank uses up a step even though it shows no colour: b is still the third of three positions
// and gets the full end colour.
TEST(Generator, SpaceIsAnUncolouredLineThatKeepsItsPlaceInTheRamp)
{
    const std::string text = "a b";
    const auto lines = linesOf(generateCode(input(text), bbCodeType.colorFmt));
    EXPECT_EQ(lines, (std::vector<std::string>{"[color=#000000]a[/color]", "&nbsp;", "[color=#C86432]b[/color]"}));
}

// Byte 0xA0 is coloured and written as it stands; the line without a colour is for the plain blank
// 0x20 alone.
TEST(Generator, NoBreakSpaceIsAnOrdinaryLetter)
{
    const std::string text = "a\xA0";
    EXPECT_EQ(linesOf(generateCode(input(text), bbCodeType.colorFmt)).back(), "[color=#C86432]\xA0[/color]");
}

// The template says %2.2x, in lower case, and the digits come out in upper case all the same.
TEST(Generator, HexDigitsAreUpperCase)
{
    const std::string text = "xy";
    GeneratorInput in = input(text);
    in.start = rgb(10, 171, 255);
    EXPECT_EQ(linesOf(generateCode(in, htmlCodeType.colorFmt)).front(), html("0AABFF", "x"));
}

// The letter goes in as data and is not scanned again. The opening tag, [color=#000000], takes 15
// characters, so the rest of the line starts at offset 15.
TEST(Generator, PerCentSignInTheTextIsNoFormatDirective)
{
    const std::string text = "%s%x%";
    const auto lines = linesOf(generateCode(input(text), bbCodeType.colorFmt));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "[color=#000000]%[/color]");
    EXPECT_EQ(lines[1].substr(15), "s[/color]");
    EXPECT_EQ(lines[4], "[color=#C86432]%[/color]");
}

// The middle letter closes the first segment and opens the second, which skips it, so five letters
// give five lines and not six. For d, red is 10 + 95 = 105 (69), green is 171 − 36 = 135 (87) as
// −35.5 goes to the even −36, and blue is 255 − 102 = 153 (99).
TEST(Generator, ThreeColourSplitWritesTheMiddleLetterOnceInTheMiddleColour)
{
    const std::string text = "abcde";
    const auto lines = linesOf(generateCode(input(text, true, 3), bbCodeType.colorFmt));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "[color=#000000]a[/color]");
    EXPECT_EQ(lines[2], "[color=#0AABFF]c[/color]");
    EXPECT_EQ(lines[3], "[color=#698799]d[/color]");  // halfway from the middle colour to the end colour
    EXPECT_EQ(lines[4], "[color=#C86432]e[/color]");
}

TEST(Generator, ThreeLettersAtTheMiddleTakeTheThreeColours)
{
    const std::string text = "abc";
    EXPECT_EQ(linesOf(generateCode(input(text, true, 2), bbCodeType.colorFmt)),
              (std::vector<std::string>{"[color=#000000]a[/color]", "[color=#0AABFF]b[/color]",
                                        "[color=#C86432]c[/color]"}));
}

struct EndCase {
    int position;
    TColor first;
    TColor last;
};

class ThreeColourAtTheEnds : public testing::TestWithParam<EndCase> {};

// With the middle on the first or last letter, one side would be a segment of a single letter,
// which has no ramp. The text then runs from middle to end, or from start to middle, and no letter
// is skipped.
TEST_P(ThreeColourAtTheEnds, OneSegmentOverTheWholeText)
{
    const std::string text = "abcd";
    const auto segments = splitSegments(input(text, true, GetParam().position));
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].letters, text);
    EXPECT_EQ(segments[0].start, GetParam().first);
    EXPECT_EQ(segments[0].end, GetParam().last);
    EXPECT_EQ(segments[0].skip, 0u);
}

INSTANTIATE_TEST_SUITE_P(Positions, ThreeColourAtTheEnds,
    testing::Values(EndCase{1, rgb(10, 171, 255), rgb(200, 100, 50)}, EndCase{4, rgb(0, 0, 0), rgb(10, 171, 255)}));

TEST(Generator, SpaceAtTheMiddlePositionCarriesNoColour)
{
    const std::string text = "a b";
    EXPECT_EQ(linesOf(generateCode(input(text, true, 2), htmlCodeType.colorFmt))[1], "&nbsp;");
}

TEST(Generator, EntitiesStandInsideTheColourElementInBothCodeTypes)
{
    const std::string text = "<&";
    EXPECT_EQ(linesOf(generateCode(input(text), htmlCodeType.colorFmt))[0], html("000000", "&lt;"));
    EXPECT_EQ(linesOf(generateCode(input(text), bbCodeType.colorFmt))[1], "[color=#C86432]&amp;[/color]");
}

// One letter leaves a span of zero, which a ramp refuses, so such a segment must add nothing
// rather than throw.
TEST(Generator, SegmentOfOneLetterWritesNothing)
{
    std::string code;
    HTMLize(code, Segment{"a", clWhite, clBlack, 0}, ColourTemplate(htmlCodeType.colorFmt));
    EXPECT_TRUE(code.empty());
}

// The 32,766 steps are well past the 2,047 that the exact integer walk covers. Blue moves by just
// one, from 128 to 129, and still has to arrive by the last letter.
TEST(Generator, LongTextsEndOnExactlyTheEndColour)
{
    const std::string text(32767, 'w');
    GeneratorInput in = input(text);
    in.start = rgb(255, 3, 128);
    in.end = rgb(0, 250, 129);
    const auto lines = linesOf(generateCode(in, bbCodeType.colorFmt));
    ASSERT_EQ(lines.size(), text.size());
    EXPECT_EQ(lines.front(), "[color=#FF0380]w[/color]");
    EXPECT_EQ(lines.back(), "[color=#00FA81]w[/color]");
}

// The loop runs over an int, since a char cannot count to 256 and may be signed. The expected text
// is built with a length, so byte 0 is checked as a string of one character.
TEST(CharToHTML, ElevenCharactersHaveEntitiesAndEveryOtherStandsForItself)
{
    const std::map<int, std::string> entities{{34, "&quot;"}, {38, "&amp;"},   {60, "&lt;"},    {62, "&gt;"},
                                              {167, "&sect;"}, {169, "&copy;"}, {171, "&laquo;"}, {174, "&reg;"},
                                              {176, "&deg;"},  {177, "&plusmn;"}, {187, "&raquo;"}};
    for (int code = 0; code < 256; ++code) {
        const char c = static_cast<char>(code);
        const auto found = entities.find(code);
        const std::string expected = found != entities.end() ? found->second : std::string(1, c);
        EXPECT_EQ(CharToHTML(c), expected) << code;
    }
}

// A second %s is refused as well as an unknown conversion. In %4.3x the precision pads with zeros
// and the width with blanks, so 10 becomes a blank and 00A, and %% gives one per cent sign.
TEST(ColourTemplate, RejectsConversionsItDoesNotKnow)
{
    EXPECT_THROW(ColourTemplate("%d"), std::invalid_argument);
    EXPECT_THROW(ColourTemplate("%x%x%x%s%s"), std::invalid_argument);
    std::string out;
    ColourTemplate("100%% %x/%4.3x/%X %s").append(out, 255, 10, 0, "z");
    EXPECT_EQ(out, "100% FF/ 00A/0 z");
}

// All four arguments must have a place: three values without the letter are not enough, nor are
// two values alone.
TEST(ColourTemplate, TellsWhetherItTakesTheThreeValuesAndTheLetter)
{
    for (const char* whole : {"%2.2x%2.2x%2.2x%s", "<%x %x %x>%s!", "&#%2.2X%2.2X%2.2X%s"})
        EXPECT_TRUE(ColourTemplate(whole).takesEveryArgument()) << whole;
    for (const char* partial : {"", "plain", "%2.2x%2.2x%2.2x", "%x%x", "100%%"})
        EXPECT_FALSE(ColourTemplate(partial).takesEveryArgument()) << partial;
}

// A precision of 2 is a minimum and does not cut, so −1 prints as the eight digits of its 32-bit
// pattern and 256 as 100. The length that longest() promises for a letter text of one character
// has to cover this.
TEST(ColourTemplate, ValuesBeyondAByteStayWithinTheRoomItPromises)
{
    const ColourTemplate format("%2.2x%2.2x%2.2x%s");
    std::string out;
    format.append(out, -1, 256, INT_MAX, "z");
    EXPECT_EQ(out, "FFFFFFFF1007FFFFFFFz");
    EXPECT_LE(out.size(), format.longest(1));
}

// The code as the definition reads: every letter's channels by the extended arithmetic on
// their own, every line through the general template interpreter.
std::string referenceCode(const GeneratorInput& in, std::string_view colorFmt)
{
    const ColourTemplate format(colorFmt);
    std::string code;
    for (const Segment& segment : splitSegments(in)) {
        const auto n = static_cast<std::int64_t>(segment.letters.size());
        // Below two letters the divisor n − 1 would be zero, which the quotient refuses.
        if (n < 2)
            continue;
        // `of` picks the channel. The offset from the start value is rounded and then added, the
        // same order as in the ramp.
        const auto channel = [&](int (*of)(TColor), std::int64_t i) {
            const double step = ext::storedQuotient(of(segment.end) - of(segment.start), n - 1);
            return of(segment.start) + static_cast<int>(ext::roundProduct(i, step));
        };
        // Skipped letters are left out of the output but not out of the count: the first line
        // written uses position `skip` and not 0.
        for (std::int64_t i = segment.skip; i < n; ++i) {
            const char letter = segment.letters[static_cast<std::size_t>(i)];
            if (letter == ' ') {
                code += "&nbsp;\r\n";
                continue;
            }
            format.append(code, channel(red, i), channel(green, i), channel(blue, i), CharToHTML(letter));
            code += "\r\n";
        }
    }
    return code;
}

// Channel ends that matter: equal, one apart, the whole range either way, and any.
int channelEnd(std::mt19937_64& random, int other)
{
    // The default covers two of the six numbers, so a third of the ends are free values and the
    // rest are the special cases.
    switch (std::uniform_int_distribution<int>(0, 5)(random)) {
    case 0: return other;
    case 1: return std::clamp(other + (other < 255 ? 1 : -1), 0, 255);
    case 2: return 255 - other;
    case 3: return other < 128 ? 255 : 0;
    default: return std::uniform_int_distribution<int>(0, 255)(random);
    }
}

TColor randomColour(std::mt19937_64& random)
{
    std::uniform_int_distribution<int> byte(0, 255);
    return rgb(byte(random), byte(random), byte(random));
}

// Each channel draws its own case, so one colour pair can hold a flat channel, a slow one and a
// fast one, whose changes fall on different letters.
TColor colourFrom(std::mt19937_64& random, TColor other)
{
    return rgb(channelEnd(random, red(other)), channelEnd(random, green(other)), channelEnd(random, blue(other)));
}

// Lengths on both sides of the 2,048 letters where exact 64-bit products end, and short ones.
std::size_t randomLength(std::mt19937_64& random)
{
    // A text of n letters has a span of n − 1, so 2,048 letters is the last length with a span
    // below 2^11. The range from 2000 to 2100 lies close around that edge.
    switch (std::uniform_int_distribution<int>(0, 3)(random)) {
    case 0: return std::uniform_int_distribution<std::size_t>(2, 40)(random);
    case 1: return std::uniform_int_distribution<std::size_t>(2000, 2100)(random);
    case 2: return std::uniform_int_distribution<std::size_t>(41, 2047)(random);
    default: return std::uniform_int_distribution<std::size_t>(2048, 9000)(random);
    }
}

// Letters, blanks, no-break spaces and the characters that become entities.
std::string randomText(std::mt19937_64& random, std::size_t length)
{
    // The blank and the no-break space lie in one alphabet with letters, entity characters and a
    // control byte, so lines of different lengths follow each other in any order.
    static const std::string alphabet = "abc XYZ09%\xA0\xC0\xFF\"&<>\xA7\xA9\xAB\xAE\xB0\xB1\xBB\x01";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text(length, ' ');
    for (char& c : text)
        c = alphabet[pick(random)];
    return text;
}

// The template goes by run % 5 and the mode by run % 2, so all ten pairs of the two come round.
// Each run compares generateCode() with the reference first, then holds codeSize() and writeCode()
// to that result.
TEST(GeneratorAgainstReference, EveryTemplateModeAndLengthGivesTheReferenceBytes)
{
    // The two code types, the fixed layout at its shortest and beyond 32 bytes, and a template
    // that only the general interpreter takes.
    const std::string_view templates[] = {htmlCodeType.colorFmt, bbCodeType.colorFmt, "%2.2x%2.2x%2.2x%s",
                                          "<span style=\"color: #%2.2x%2.2x%2.2x\">%s</span>", "%x|%2.2X%3.2x %s%%"};
    std::mt19937_64 random(20261222);
    for (int run = 0; run < 1000; ++run) {
        const std::string text = randomText(random, randomLength(random));
        GeneratorInput in = input(text, run % 2 == 1);
        in.start = randomColour(random);
        in.middle = colourFrom(random, in.start);
        // A two-colour run has no use for the middle colour, so every third run derives the end
        // from the start directly.
        in.end = colourFrom(random, run % 3 == 0 ? in.start : in.middle);
        in.position = std::uniform_int_distribution<int>(1, in.maximum)(random);
        const std::string_view format = templates[static_cast<std::size_t>(run) % std::size(templates)];
        const std::string code = generateCode(in, format);
        ASSERT_EQ(code, referenceCode(in, format))
            << "run " << run << ", " << text.size() << " letters, mode " << in.threeColour << " at " << in.position;
        ASSERT_EQ(codeSize(in, format), code.size());
        // The buffer has exactly the size that codeSize() told, so the returned end must be the
        // end of the string, with not a byte more or less.
        std::string written(code.size(), '\0');
        ASSERT_EQ(writeCode(written.data(), in, format), written.data() + written.size());
        ASSERT_EQ(written, code);
    }
}

// Red and blue change once in 300,000 letters and green 200 times, so long stretches share one
// colour. A change placed one letter off would show in the comparison.
TEST(GeneratorAgainstReference, LongRampsWithFewChangesGiveTheReferenceBytes)
{
    const std::string text(300000, 'w');
    GeneratorInput in = input(text);
    in.start = rgb(0, 200, 17);
    in.end = rgb(1, 0, 18);
    EXPECT_EQ(generateCode(in, htmlCodeType.colorFmt), referenceCode(in, htmlCodeType.colorFmt));
}

// The processor's widest line writer against the portable one, and the sizing against what
// they write, on every kind of letter in both forms: the other tests see only one of them.
TEST(FixedLineWriters, WideLinesWriteWhatThePortableWriterWrites)
{
#if OMBRIX_WIDE_LINES
    // The wide lines may be built in and still not be supported by the processor that runs the
    // test, hence a check at run time besides the one at compile time.
    if (!writer::hasWideLines())
        GTEST_SKIP() << "The processor has no AVX2";
    std::mt19937_64 random(32);
    for (const std::string_view format : {htmlCodeType.colorFmt, bbCodeType.colorFmt, std::string_view("%2.2x%2.2x%2.2x%s")}) {
        for (const bool utf8 : {false, true}) {
            const ColourTemplate colourTemplate(format);
            const writer::FixedLines<32> lines(*colourTemplate.fixedLayout(), CodeForm{true, utf8});
            const writer::WideLines wide(lines);
            const writer::CodePageLetters& table = writer::CodePageLetters::get(utf8);
            // Bytes 0x80 and 0x98 are not in the random alphabet, so they are put in by hand. The
            // 37 letters after them make the count odd, which leaves a rest after any even group
            // of letters.
            const std::string text = randomText(random, 3000) + std::string("\x80\x98\xC0 ") + randomText(random, 37);
            const auto count = static_cast<std::int64_t>(text.size());
            std::vector<std::uint64_t> digits(text.size());
            // The low 48 bits are six random bytes in the place of the colour digits;
            // afterDigits() is joined to them in the same word. Both writers get the same words,
            // so the bytes need not be real digits.
            for (std::uint64_t& d : digits)
                d = (random() & 0xFFFFFFFFFFFFu) | lines.afterDigits();
            const auto* letters = reinterpret_cast<const unsigned char*>(text.data());
            // There is room for the longest line for each letter, plus the slack. Both strings are
            // later cut at the end pointer their writer returns, so just the written bytes are
            // compared.
            std::string portable(text.size() * lines.longestLine() + writer::lineSlack, '\0');
            std::string widest = portable;
            portable.resize(static_cast<std::size_t>(lines.writeRun(portable.data(), letters, count, digits.data(), table) - portable.data()));
            widest.resize(static_cast<std::size_t>(wide.writeRun(widest.data(), letters, count, digits.data(), lines, table) - widest.data()));
            ASSERT_EQ(widest, portable) << format << (utf8 ? " in UTF-8" : "");
            const writer::LineDeltas deltas(lines.plainLength(), lines.spaceLength(), table, utf8);
            EXPECT_EQ(static_cast<std::int64_t>(text.size() * lines.plainLength()) + deltas.sum(letters, text.size()),
                      static_cast<std::int64_t>(portable.size()));
        }
    }
#else
    GTEST_SKIP() << "Built without AVX2 lines";
#endif
}

// Four letters from red 0 to 3 give a step of one. The skip of 1 leaves out a, so b has 01, the
// blank uses up 02 and c has 03, all after the text already there.
TEST(GeneratorAgainstReference, AppendingASegmentKeepsWhatTheCodeHeld)
{
    std::string code = "kept\r\n";
    HTMLize(code, Segment{"ab c", rgb(0, 0, 0), rgb(3, 0, 0), 1}, ColourTemplate(bbCodeType.colorFmt));
    EXPECT_EQ(code, "kept\r\n[color=#010000]b[/color]\r\n&nbsp;\r\n[color=#030000]c[/color]\r\n");
}

} // namespace
