// SPDX-License-Identifier: MIT
// The gradient in every markup: worked cases from each markup's documentation, the errors,
// and the four ways of writing giving the same bytes.
#include "gradient_written.h"

#include "row_name.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace ombrix;

namespace {

// Neither stop is pinned, so black falls on a text's first letter and white on its last, whatever
// its length.
const std::vector<Stop> blackToWhite{{clBlack, {}}, {clWhite, {}}};

// Sets only what nearly all cases need; encoding, colour space, code lines, continuous ramp and
// template keep the request's own defaults until a case changes them. Callers pass a literal or a
// string that outlives the request, so the text stays valid whether the request copies it or just
// views it.
GradientRequest request(std::string_view text, Markup markup, GradientStyles styles = {})
{
    GradientRequest r;
    r.text = text;
    r.stops = blackToWhite;
    r.markup = markup;
    r.styles = styles;
    return r;
}

// The bytes are compared exactly, line breaks and the final reset included, so a stray byte at
// either end fails the case. The what text is there for the failure message, because the generated
// test names are bare index numbers.
struct Worked {
    const char* what;
    GradientRequest request;
    std::string bytes;
};

class WorkedCase : public testing::TestWithParam<Worked> {};

TEST_P(WorkedCase, WritesTheDocumentedBytes)
{
    EXPECT_EQ(written(GetParam().request), GetParam().bytes) << GetParam().what;
}

// Works on its own copy and returns it, so a case with an unusual setting can still be written as
// one expression inside the list of values. The change has to take its argument by reference, as
// the lambdas below do with auto&; taken by value, its edits would be lost and the case would test
// the plain request.
GradientRequest with(GradientRequest r, auto change)
{
    change(r);
    return r;
}

constexpr GradientStyles bold{.bold = true};
// All styles at once pin down their order as well as their presence: minimessage must write b, i,
// u, st and ansi must write 1;3;4;9.
constexpr GradientStyles allFour{.bold = true, .italic = true, .underline = true, .strikethrough = true};

// Three letters from black to white are #000000, #808080 and #FFFFFF; two are black and white.
INSTANTIATE_TEST_SUITE_P(
    Markups, WorkedCase,
    testing::Values(
        Worked{"html: the window's entities", request("a&b", Markup::html),
               R"(<font color="#000000">a</font><font color="#808080">&amp;</font><font color="#FFFFFF">b</font>)"},
        Worked{"html: the window's style tags, underline outermost",
               request("ab", Markup::html, {.bold = true, .italic = true, .underline = true}),
               R"(<u><i><b><font color="#000000">a</font><font color="#FFFFFF">b</font></b></i></u>)"},
        Worked{"html: any Unicode text, the entities still applying", request("\u65E5\u00A9", Markup::html),
               "<font color=\"#000000\">\u65E5</font><font color=\"#FFFFFF\">&copy;</font>"},
        Worked{"html in the code page", with(request("\u0430\u00A9", Markup::html), [](auto& r) { r.encoding = OutputEncoding::windows1251; }),
               "<font color=\"#000000\">\xE0</font><font color=\"#FFFFFF\">&copy;</font>"},
        Worked{"html: the code box's lines", with(request("a b", Markup::html), [](auto& r) { r.codeLines = true; }),
               "<font color=\"#000000\">a</font>\r\n&nbsp;\r\n<font color=\"#FFFFFF\">b</font>\r\n"},
        Worked{"bbcode: a space as the window writes it", request("a b", Markup::bbcode),
               "[color=#000000]a[/color]&nbsp;[color=#FFFFFF]b[/color]"},
        Worked{"span: HTML5 escaping", request("a<b", Markup::span),
               R"(<span style="color:#000000">a</span><span style="color:#808080">&lt;</span><span style="color:#FFFFFF">b</span>)"},
        Worked{"span: styles around, a run of spaces keeps its width",
               request("a  b", Markup::span, {.bold = true, .underline = true, .strikethrough = true}),
               R"(<span style="font-weight:bold;text-decoration:underline line-through"><span style="color:#000000">a</span> &nbsp;<span style="color:#FFFFFF">b</span></span>)"},
        Worked{"span: a line's last blank stays, as HTML drops a plain one at a line's end",
               request("\u0416 ", Markup::span, {.underline = true}),
               "<span style=\"text-decoration:underline\"><span style=\"color:#000000\">\u0416</span>&nbsp;</span>"},
        Worked{"span: the last blank before a break; a one-letter line takes the first stop's colour",
               request("a b \nc", Markup::span),
               "<span style=\"color:#000000\">a</span> <span style=\"color:#AAAAAA\">b</span>&nbsp;<br>\n"
               "<span style=\"color:#000000\">c</span>"},
        Worked{"minimessage: a one-letter line takes the first stop's colour",
               with(request("ab\nc", Markup::minimessage), [](auto& r) { r.stops = {{rgb(255, 0, 0), {}}, {rgb(0, 0, 255), {}}}; }),
               "<#FF0000>a<#0000FF>b\n<#FF0000>c"},
        Worked{"span: each line runs the whole ramp", request("ab\ncd", Markup::span),
               "<span style=\"color:#000000\">a</span><span style=\"color:#FFFFFF\">b</span><br>\n"
               "<span style=\"color:#000000\">c</span><span style=\"color:#FFFFFF\">d</span>"},
        Worked{"minimessage: \\< and \\\\ escaped, style tags first", request("<\\a", Markup::minimessage, allFour),
               "<b><i><u><st><#000000>\\<<#808080>\\\\<#FFFFFF>a"},
        Worked{"ampersand: the style codes after every colour code", request("ab", Markup::ampersand, {.bold = true, .strikethrough = true}),
               "&#000000&l&ma&#FFFFFF&l&mb"},
        Worked{"bukkit", request("ab", Markup::bukkit), "&x&0&0&0&0&0&0a&x&F&F&F&F&F&Fb"},
        Worked{"section: a space is bare", request("a b", Markup::section, {.italic = true}),
               "\u00A7x\u00A70\u00A70\u00A70\u00A70\u00A70\u00A70\u00A7oa \u00A7x\u00A7F\u00A7F\u00A7F\u00A7F\u00A7F\u00A7F\u00A7ob"},
        Worked{"ansi: SGR styles first, the reset last", request("a b", Markup::ansi, {.underline = true}),
               "\x1b[4m\x1b[38;2;0;0;0ma \x1b[38;2;255;255;255mb\x1b[0m"},
        Worked{"ansi: several styles in one SGR", request("ab", Markup::ansi, allFour),
               "\x1b[1;3;4;9m\x1b[38;2;0;0;0ma\x1b[38;2;255;255;255mb\x1b[0m"},
        Worked{"json: styles on the parent, string escapes", request("a\"\\", Markup::json, bold),
               R"({"text":"","bold":true,"extra":["",{"color":"#000000","text":"a"},{"color":"#808080","text":"\""},{"color":"#FFFFFF","text":"\\"}]})"},
        Worked{"json: one ramp over both lines, the break in no colour",
               with(request("a\r\nb", Markup::json), [](auto& r) { r.continuous = true; }),
               R"({"text":"","extra":["",{"color":"#000000","text":"a"},"\n",{"color":"#FFFFFF","text":"b"}]})"},
        Worked{"custom: a template with the fixed layout",
               with(request("a b", Markup::custom), [](auto& r) { r.customTemplate = "<c=#%2.2x%2.2x%2.2x>%s"; }),
               "<c=#000000>a <c=#FFFFFF>b"},
        Worked{"custom: any other template", with(request("ab", Markup::custom), [](auto& r) { r.customTemplate = "%x.%x.%x:%s;"; }),
               "0.0.0:a;FF.FF.FF:b;"},
        Worked{"oklab: halfway from black to white is OKLab lightness 0.5, linear 0.125, sRGB 99",
               with(request("abc", Markup::html), [](auto& r) { r.space = RampSpace::oklab; }),
               R"(<font color="#000000">a</font><font color="#636363">b</font><font color="#FFFFFF">c</font>)"}),
    ombrix::testing_rows::ByWhat());

// The error is compared as a whole, so a field that a case leaves out must hold its default in the
// reported error too. Stops are counted from 0, while text positions and lines are counted from 1.
struct Refused {
    GradientRequest request;
    GradientError error;
};

class RefusedRequest : public testing::TestWithParam<Refused> {};

TEST_P(RefusedRequest, NamesWhatIsWrong)
{
    const GradientRequest& r = GetParam().request;
    EXPECT_EQ(checkGradient(r), GetParam().error);
    const auto text = gradientText(r);
    ASSERT_TRUE(std::holds_alternative<GradientError>(text));
    EXPECT_EQ(std::get<GradientError>(text), GetParam().error);
    bool handed = false;
    EXPECT_EQ(writeGradient(r, [&handed](std::string_view) { handed = true; }), GetParam().error);
    EXPECT_FALSE(handed);
}

// Replaces the black and white pair, so that the count and the pins of the stops are the one thing
// that can be wrong with the request.
GradientRequest withStops(std::string_view text, std::vector<Stop> stops)
{
    GradientRequest r = request(text, Markup::span);
    r.stops = std::move(stops);
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Errors, RefusedRequest,
    testing::Values(
        Refused{withStops("ab", {{clBlack, {}}}), {.problem = GradientProblem::tooFewStops, .count = 1}},
        Refused{withStops("ab", std::vector<Stop>(maxStops + 1)),
                {.problem = GradientProblem::tooManyStops, .count = maxStops + 1, .limit = maxStops}},
        Refused{withStops("abcd", {{clBlack, {}}, {clGray, 5}, {clWhite, {}}}),
                {.problem = GradientProblem::pinOutOfRange, .stop = 1, .position = 5, .line = 1, .limit = 4}},
        Refused{withStops("abcd", {{clBlack, 3}, {clGray, 2}, {clWhite, {}}}),
                {.problem = GradientProblem::pinsNotIncreasing, .stop = 1, .position = 2}},
        // Named before the text's own faults, and before a pin beyond it, as ombrix-code reads them.
        Refused{withStops("a", {{clBlack, 3}, {clGray, 2}}),
                {.problem = GradientProblem::pinsNotIncreasing, .stop = 1, .position = 2}},
        // Pins at the most size_t holds (as a 32-bit host holds larger ones) lie beyond every text.
        Refused{withStops("abc", {{clBlack, SIZE_MAX}, {clGray, SIZE_MAX}}),
                {.problem = GradientProblem::pinOutOfRange, .stop = 0, .position = SIZE_MAX, .line = 1, .limit = 3}},
        Refused{withStops("abcd\nab", {{clBlack, {}}, {clGray, 3}, {clWhite, {}}}),
                {.problem = GradientProblem::pinOutOfRange, .stop = 1, .position = 3, .line = 2, .limit = 2}},
        Refused{request("ab", Markup::html, {.strikethrough = true}),
                {.problem = GradientProblem::styleUnsupported, .style = GradientStyle::strikethrough}},
        Refused{request("ab", Markup::custom, {.italic = true}),
                {.problem = GradientProblem::styleUnsupported, .style = GradientStyle::italic}},
        Refused{request("a\tb", Markup::ansi), {.problem = GradientProblem::controlCharacter, .position = 2, .character = 9}},
        Refused{request("\u0430\u0301\u0085", Markup::json),
                {.problem = GradientProblem::controlCharacter, .position = 3, .character = 0x85}},
        Refused{request("ab\ncd", Markup::bbcode), {.problem = GradientProblem::lineBreakUnsupported, .position = 3}},
        Refused{request("a\xFF" "b", Markup::span), {.problem = GradientProblem::invalidUtf8, .position = 2}},
        Refused{with(request("a\u65E5", Markup::html), [](auto& r) { r.encoding = OutputEncoding::windows1251; }),
                {.problem = GradientProblem::notInCodePage, .position = 2, .character = 0x65E5}},
        Refused{with(request("\u0430\u65E5bc", Markup::bbcode), [](auto& r) { r.encoding = OutputEncoding::windows1251; }),
                {.problem = GradientProblem::notInCodePage, .position = 2, .character = 0x65E5}},
        Refused{with(request("ab", Markup::custom), [](auto& r) { r.customTemplate = "%d%s"; }),
                {.problem = GradientProblem::badTemplate}},
        Refused{with(request("ab", Markup::custom), [](auto& r) { r.customTemplate = "%x%x%x!"; }),
                {.problem = GradientProblem::badTemplate}},
        Refused{request("a", Markup::span), {.problem = GradientProblem::textTooShort, .count = 1, .limit = 2}},
        Refused{request("\U0001F468\u200D\U0001F469\u200D\U0001F467", Markup::span),
                {.problem = GradientProblem::textTooShort, .count = 1, .limit = 2}},
        // Every stop needs a letter: three colours on two letters, by the fast path and the general one.
        Refused{with(request("\u2014\u042C", Markup::html), [](auto& r) { r.stops.insert(r.stops.begin() + 1, Stop{clGray, {}}); }),
                {.problem = GradientProblem::textTooShort, .count = 2, .limit = 3}},
        Refused{withStops("a\nb", {{clBlack, {}}, {clGray, {}}, {clWhite, {}}}),
                {.problem = GradientProblem::textTooShort, .count = 2, .limit = 3}},
        // The window's own text, in the code page, is checked as any other.
        Refused{with(request("a\tb", Markup::html), [](auto& r) { r.textEncoding = CharacterEncoding::windows1251; }),
                {.problem = GradientProblem::controlCharacter, .position = 2, .character = 9}},
        Refused{with(request("a\x98", Markup::bbcode), [](auto& r) { r.textEncoding = CharacterEncoding::windows1251; }),
                {.problem = GradientProblem::controlCharacter, .position = 2, .character = 0x98}},
        Refused{with(request("\xCF\xF0\xE8\xE2\xE5\xF2 \xFF\xFE\x7F\xE0\xE1", Markup::html),
                     [](auto& r) { r.textEncoding = CharacterEncoding::windows1251; }),
                {.problem = GradientProblem::controlCharacter, .position = 10, .character = 0x7F}},
        Refused{with(request("abcdefgh\x01jklmnopq", Markup::html), [](auto& r) { r.textEncoding = CharacterEncoding::windows1251; }),
                {.problem = GradientProblem::controlCharacter, .position = 9, .character = 1}},
        // A § in any Minecraft format, alone, in a run of letters or with a mark on it.
        Refused{request("a\u00A7b", Markup::section), {.problem = GradientProblem::sectionSign, .position = 2}},
        Refused{request("abc \u00A7x", Markup::minimessage), {.problem = GradientProblem::sectionSign, .position = 5}},
        Refused{request("\u00A7\u0301ab", Markup::ampersand), {.problem = GradientProblem::sectionSign, .position = 1}},
        Refused{request("ab\n\u0436\u00A7", Markup::bukkit), {.problem = GradientProblem::sectionSign, .position = 5}},
        Refused{request("ab\u00A7", Markup::json), {.problem = GradientProblem::sectionSign, .position = 3}},
        Refused{with(request("ab", Markup::json), [](auto& r) { r.encoding = OutputEncoding::windows1251; }),
                {.problem = GradientProblem::encodingUnsupported}},
        Refused{with(request("ab", Markup::span), [](auto& r) { r.codeLines = true; }),
                {.problem = GradientProblem::codeLinesUnsupported}},
        Refused{with(request("ab", Markup::bbcode), [](auto& r) { r.continuous = true; }),
                {.problem = GradientProblem::continuousUnsupported}},
        Refused{with(request("ab", Markup::html, bold), [](auto& r) { r.codeLines = true; }),
                {.problem = GradientProblem::stylesWithCodeLines, .style = GradientStyle::bold}}));

// A template whose own text is longer than any fixed copy is written whole, in every way,
// also where it reaches past a piece of the stream.
TEST(GradientWriting, ALongCustomTemplateKeepsItsRoom)
{
    const std::string literal(3000, '~');
    GradientRequest r = request("abcdefghijkl", Markup::custom);
    const std::string format = literal + "%2.2x%2.2x%2.2x%s" + literal;
    r.customTemplate = format;
    const std::string whole = written(r);
    ASSERT_EQ(whole.size(), 12 * (2 * literal.size() + 7));
    EXPECT_EQ(whole.substr(0, literal.size() + 7 + literal.size()), literal + "000000a" + literal);
    EXPECT_EQ(whole.substr(whole.size() - literal.size() - 7 - literal.size()), literal + "FFFFFFl" + literal);
    EXPECT_EQ(streamed(r), whole);
}

// A text that mixes scripts, spaces, entities, escapes and line breaks.
std::string mixedText()
{
    std::string text;
    // The repeats make the output long, and each repeat is a line of its own with more than three
    // letters, which the test below relies on for its pin.
    for (int i = 0; i < 400; ++i)
        text += "Grad \u0438\u0435\u0301nt <&\"\\> \U0001F44B\U0001F3FD \uD55C\u00A9 \U0001F1F7\U0001F1FA\n";
    return text;
}

TEST(GradientWriting, StringAndSinkGiveTheSameBytes)
{
    const std::string text = mixedText();
    const Markup markups[] = {Markup::span, Markup::minimessage, Markup::ampersand, Markup::bukkit,
                              Markup::section, Markup::ansi, Markup::json, Markup::custom};
    for (const RampSpace space : {RampSpace::rgb, RampSpace::oklab, RampSpace::oklch}) {
        for (const Markup markup : markups) {
            GradientRequest r = request(text, markup);
            r.space = space;
            r.customTemplate = "[%2.2x%2.2x%2.2x|%s]";
            r.stops = {{rgb(255, 0, 0), {}}, {rgb(0, 200, 30), 3}, {rgb(40, 40, 255), {}}};
            EXPECT_EQ(streamed(r), written(r));
        }
    }
}

// Runs of letters are measured sixteen bytes at a time before they are written: blanks in
// runs and pairs across every edge of sixteen, letters of one to four bytes, a byte to escape.
TEST(GradientWriting, ARunMeasuredInBulkHasItsWrittenSize)
{
    const std::string_view pieces[] = {"a", " ", "  ", "\u0436", "\u043F", "\u4E2D", "\U0001F600", "\n", "e\u0301", "<", "\u00A9"};
    std::mt19937 random(16);
    for (int round = 0; round < 300; ++round) {
        std::string text = "ab";
        const int length = 1 + static_cast<int>(random() % 80);
        for (int i = 0; i < length; ++i)
            text += pieces[random() % (round % 2 == 0 ? 8 : std::size(pieces))];
        std::string oneLine = text;  // the window's markups take no line break
        std::erase(oneLine, '\n');
        for (const Markup markup : {Markup::span, Markup::html, Markup::minimessage, Markup::json, Markup::bukkit}) {
            const GradientRequest r = request(markup == Markup::html ? oneLine : text, markup);
            ASSERT_EQ(written(r), streamed(r)) << static_cast<int>(markup) << ": " << r.text;
        }
    }
}

// A host's last result handed back is written over: the same bytes in the same memory where it
// holds them and is at most twice their size, fresh memory where it is too small or too large;
// for the window's writer (HTML in the code page, as code lines) and the general one.
TEST(GradientWriting, ALastResultHandedBackIsWrittenOverWhereItFits)
{
    const std::string letters(3000, 'a');
    GradientRequest window = request(letters, Markup::html);
    window.textEncoding = CharacterEncoding::windows1251;
    window.encoding = OutputEncoding::windows1251;
    window.codeLines = true;
    const std::string text = mixedText();
    const GradientRequest general = request(text, Markup::span);
    for (const GradientRequest& r : {window, general}) {
        const std::string expected = written(r);
        std::string fits;
        fits.reserve(expected.size() + expected.size() / 2);
        const char* memory = fits.data();
        const auto over = gradientText(r, std::move(fits));
        ASSERT_TRUE(std::holds_alternative<std::string>(over));
        EXPECT_EQ(std::get<std::string>(over), expected);
        EXPECT_EQ(std::get<std::string>(over).data(), memory);

        for (const std::size_t capacity : {expected.size() / 2, 3 * expected.size()}) {
            std::string unfit;
            unfit.reserve(capacity);
            const char* unfitMemory = unfit.data();
            const auto fresh = gradientText(r, std::move(unfit));
            ASSERT_TRUE(std::holds_alternative<std::string>(fresh));
            EXPECT_EQ(std::get<std::string>(fresh), expected);
            EXPECT_NE(std::get<std::string>(fresh).data(), unfitMemory);
        }
    }
}

// A byte to escape inside a long cluster, after its first character, at every offset that the
// quick look at eight or four bytes at a time meets: prepended marks before it, accents after.
TEST(GradientWriting, EscapesABytePastAClustersFirstCharacter)
{
    struct Escaped {
        Markup markup;
        std::string_view character;
        std::string_view written;
    };
    const Escaped cases[] = {{Markup::span, "<", "&lt;"},        {Markup::html, "\u00A9", "&copy;"},
                             {Markup::html, "&", "&amp;"},       {Markup::minimessage, "<", "\\<"},
                             {Markup::json, "\"", "\\\""},      {Markup::json, "\\", "\\\\"}};
    for (const Escaped& c : cases) {
        for (int before = 1; before < 7; ++before) {
            for (int after = 0; after < 7; ++after) {
                std::string prepended;
                std::string accents;
                for (int i = 0; i < before; ++i)
                    prepended += "\u0600";
                for (int i = 0; i < after; ++i)
                    accents += "\u0301";
                const std::string text = "a" + prepended + std::string(c.character) + accents + "b";
                const std::string out = written(request(text, c.markup));
                EXPECT_NE(out.find(prepended + std::string(c.written) + accents), std::string::npos)
                    << static_cast<int>(c.markup) << " " << before << " " << after << ": " << out;
            }
        }
    }
}

// Each letter's colour and text, read from output where every letter is `open`, its three
// channels in `base` (separated by any other character, or six hex digits together), `close`,
// then the letter; a bare space or line break stays with the letter before it.
std::vector<std::pair<std::array<int, 3>, std::string>> paintedLetters(const std::string& out, std::string_view open,
                                                                       char close, int base)
{
    std::vector<std::pair<std::array<int, 3>, std::string>> letters;
    // The step is at the loop's end, where the next opening has been found anyway. The opening
    // must not occur in the text itself, or a letter would be split in two; the texts below
    // contain neither a brace nor an escape sequence.
    for (std::size_t at = out.find(open); at != std::string::npos;) {
        const std::size_t end = out.find(close, at);
        std::string digits = out.substr(at + open.size(), end - at - open.size());
        // Only digits means the channels were written together, so separators are put in: "00C81E"
        // becomes "00|C8|1E". Decimal and general output already has a separator and is left
        // alone.
        if (digits.find_first_not_of("0123456789ABCDEF") == std::string::npos)
            digits = digits.substr(0, 2) + "|" + digits.substr(2, 2) + "|" + digits.substr(4, 2);
        std::array<int, 3> colour{};
        std::size_t from = 0;
        for (int& channel : colour) {
            std::size_t used = 0;
            // The conversion stops at the separator and reports how many digits it used; one more
            // is added to step over the separator. For "0|C8|1E" the starts are 0, 2 and 5, giving
            // 0, 200 and 30.
            channel = std::stoi(digits.substr(from), &used, base);
            from += used + 1;
        }
        const std::size_t next = out.find(open, end);
        // Everything between the closing character and the next opening belongs to this letter.
        // After the last opening there is no next one, and npos as the length takes the rest of
        // the output.
        letters.emplace_back(colour, out.substr(end + 1, next == std::string::npos ? next : next - end - 1));
        at = next;
    }
    return letters;
}

// Runs of letters of one character are cut and written without the general path: the letters
// and their colours are the same as through a template that has no fixed layout, at every edge
// of a run, with hexadecimal and with decimal digits.
TEST(GradientWriting, RunsGiveTheLettersAndColoursOfTheGeneralPath)
{
    const std::string texts[] = {
        "ab\u0301cd",                       // a run ending before a combining mark
        "\u0600ab c ",                      // a prepended mark joining the first letter of a run
        "xy\r\nab\rcd\n ef\n",            // line breaks at both edges of runs
        "\u0435\u0301ab  c\U0001F44B\U0001F3FDde",  // multi-byte letters between runs
        "a&<>\"\\%b",                     // bytes that other markups escape
        mixedText(),
    };
    for (const std::string& piece : texts) {
        // Long enough that most runs are written where the destination has room for them.
        std::string text;
        while (text.size() < 4000)
            text += piece;
        for (const RampSpace space : {RampSpace::rgb, RampSpace::oklch}) {
            GradientRequest r = request(text, Markup::custom);
            r.space = space;
            r.stops = {{rgb(255, 0, 0), {}}, {rgb(0, 200, 30), 2}, {rgb(40, 40, 255), {}}};
            r.customTemplate = "{%x|%x|%x}%s";
            const auto general = paintedLetters(written(r), "{", '}', 16);
            r.customTemplate = "{%2.2x%2.2x%2.2x}%s";
            EXPECT_EQ(paintedLetters(written(r), "{", '}', 16), general) << text;
            r.markup = Markup::ansi;
            std::string ansi = written(r);
            ASSERT_TRUE(ansi.ends_with("\x1b[0m"));
            ansi.resize(ansi.size() - 4);
            EXPECT_EQ(paintedLetters(ansi, "\x1b[38;2;", 'm', 10), general) << text;
            EXPECT_GE(general.size(), 3u);  // the parse found the letters
        }
    }
}

} // namespace
