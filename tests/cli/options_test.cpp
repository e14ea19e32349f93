// SPDX-License-Identifier: MIT
#include "cli/messages.h"
#include "cli/options.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ombrix;
using namespace ombrix::cli;

namespace {

// Checks how an argument list becomes either an Options or a Failure, without reading a text or
// starting the program. The helper parse lets a test write its arguments as a braced list; parsed
// builds on it for lines that must succeed, while the BadOptions table and a few separate tests
// look into the Failure. The last test sends thousands of pseudo-random lists through parseOptions
// and on into errorLine and exitCode, so parser and messages are checked together. The views point
// at literals or at strings owned by the calling test, which must outlive the parse.
std::variant<Options, Failure> parse(std::vector<std::string_view> args)
{
    return parseOptions(args);
}

// On a refusal this records a test failure and hands back default Options, so the caller's later
// checks still run instead of ending in an exception from std::get.
Options parsed(std::vector<std::string_view> args)
{
    auto result = parse(std::move(args));
    // The streamed part is evaluated only when the check fails, which is also the only case in
    // which the variant holds a Failure to read.
    EXPECT_TRUE(std::holds_alternative<Options>(result)) << std::get<Failure>(result).option;
    return std::holds_alternative<Options>(result) ? std::get<Options>(result) : Options{};
}

} // namespace

TEST(Options, NoArgumentsGiveTheWindowsStartAndStandardInput)
{
    // Settings that were not given stay empty rather than being filled with defaults, so the code
    // that uses them can tell a chosen value from a missing one.
    const Options o = parsed({});
    EXPECT_FALSE(o.text.has_value());
    EXPECT_FALSE(o.from || o.to || o.middle || o.at || o.page || o.encoding);  // the window's colours
    EXPECT_FALSE(o.format || o.stops || o.space || o.customTemplate);
    EXPECT_FALSE(o.lines || o.styles.bold || o.styles.italic || o.styles.underline || o.strikethrough || o.continuous);
}

TEST(Options, ValuesFollowAsNextArgumentOrAfterEquals)
{
    // Both ways of giving a value are mixed on purpose, with the text in the middle of the options
    // and colours with and without #, in upper and lower case.
    const Options o = parsed({"--from", "#0aABff", "--to=102030", "Текст", "--middle", "FF0000", "--at=2",
                              "--bbcode", "--bold", "--italic", "--underline", "--encoding", "windows-1251"});
    EXPECT_EQ(o.text, "Текст");
    EXPECT_EQ(o.from, rgb(0x0A, 0xAB, 0xFF));
    EXPECT_EQ(o.to, rgb(0x10, 0x20, 0x30));
    EXPECT_EQ(o.middle, rgb(0xFF, 0, 0));
    // The letter number stays text at this stage: how far it may go depends on the length of the
    // text, which is not known while options are parsed.
    EXPECT_EQ(o.at, "2");
    EXPECT_EQ(o.format, Markup::bbcode);
    EXPECT_TRUE(o.styles.bold && o.styles.italic && o.styles.underline);
    EXPECT_EQ(o.encoding, Encoding::cp1251);
}

TEST(Options, PageOptions)
{
    const Options o = parsed({"--page", "out.htm", "--background", "00ff00", "--picture", "/a b/c.jpg",
                              "--font", "Arial", "--size", "14", "ab"});
    EXPECT_EQ(o.page, "out.htm");
    EXPECT_EQ(o.background, rgb(0, 0xFF, 0));
    EXPECT_EQ(o.picture, "/a b/c.jpg");
    EXPECT_EQ(o.font, "Arial");
    // Unlike --at, the size is turned into a number during parsing.
    EXPECT_EQ(o.size, 14);
}

TEST(Options, DoubleDashEndsOptionsAndDashIsStandardInput)
{
    EXPECT_EQ(parsed({"--", "--bold"}).text, "--bold");
    // After the double dash even a single dash is literal text; without it, as in the next check,
    // the dash leaves text empty, which means standard input.
    EXPECT_EQ(parsed({"--", "-"}).text, "-");
    EXPECT_FALSE(parsed({"-"}).text.has_value());
    EXPECT_FALSE(parsed({"--", "--bold"}).styles.bold);
    // A repeated option is no error: the last value replaces the earlier one.
    EXPECT_EQ(parsed({"--from", "000000", "--from", "111111"}).from, rgb(0x11, 0x11, 0x11));
}

TEST(Options, EncodingNamesInAnyCaseWithOrWithoutTheHyphen)
{
    // Case is ignored and one hyphen may be left out or, as in cp-1251, put in. The names still
    // have to match to the end: the BadOptions table refuses utf--8 and windows-12510.
    const std::pair<std::string_view, Encoding> table[] = {
        {"utf-8", Encoding::utf8}, {"UTF-8", Encoding::utf8}, {"UTF8", Encoding::utf8}, {"Utf8", Encoding::utf8},
        {"windows-1251", Encoding::cp1251}, {"Windows-1251", Encoding::cp1251}, {"windows1251", Encoding::cp1251},
        {"WINDOWS1251", Encoding::cp1251}, {"CP1251", Encoding::cp1251}, {"cp-1251", Encoding::cp1251}};
    for (const auto& [name, encoding] : table)
        EXPECT_EQ(parsed({"--encoding", name}).encoding, encoding) << name;
}

TEST(Options, FormatsAndTheirSettings)
{
    const Options o = parsed({"--format", "MiniMessage", "--stops", "ff0000,#00FF00@3,0000ff@7", "--space=oklch",
                              "--continuous", "--strikethrough", "ab"});
    EXPECT_EQ(o.format, Markup::minimessage);
    ASSERT_TRUE(o.stops.has_value());
    ASSERT_EQ(o.stops->size(), 3u);
    EXPECT_EQ((*o.stops)[0].colour, rgb(0xFF, 0, 0));
    // A stop without @ carries no letter at all, which differs from being pinned to letter 1.
    EXPECT_EQ((*o.stops)[0].letter, std::nullopt);
    EXPECT_EQ((*o.stops)[1].colour, rgb(0, 0xFF, 0));
    EXPECT_EQ((*o.stops)[1].letter, 3u);
    EXPECT_EQ((*o.stops)[2].letter, 7u);
    EXPECT_EQ(o.space, RampSpace::oklch);
    EXPECT_TRUE(o.continuous && o.strikethrough);

    // --bbcode is --format bbcode, and the last of them counts; --template is a format of its own
    EXPECT_EQ(parsed({"--format", "json", "--bbcode"}).format, Markup::bbcode);
    EXPECT_EQ(parsed({"--bbcode", "--format", "ansi"}).format, Markup::ansi);
    // A template selects Markup::custom by itself. That markup has no name of its own for
    // --format, and the BadOptions table refuses the value template.
    const Options custom = parsed({"--template", "[%2.2x%2.2x%2.2x]%s"});
    EXPECT_EQ(custom.format, Markup::custom);
    EXPECT_EQ(custom.customTemplate, "[%2.2x%2.2x%2.2x]%s");

    const std::pair<std::string_view, Markup> names[] = {
        {"html", Markup::html}, {"bbcode", Markup::bbcode}, {"span", Markup::span},
        {"minimessage", Markup::minimessage}, {"ampersand", Markup::ampersand}, {"bukkit", Markup::bukkit},
        {"section", Markup::section}, {"ansi", Markup::ansi}, {"JSON", Markup::json}};
    for (const auto& [name, markup] : names)
        EXPECT_EQ(parsed({"--format", name}).format, markup) << name;
    EXPECT_EQ(parsed({"--stops", "000000,FFFFFF"}).stops->size(), 2u);
    // One colour here and maxStops - 1 from the loop make exactly maxStops, the longest list that
    // is accepted.
    std::string many = "000000";
    for (std::size_t i = 1; i < maxStops; ++i)
        many += ",FFFFFF";
    EXPECT_EQ(parsed({"--stops", many}).stops->size(), maxStops);
}

TEST(Options, HelpAndVersion)
{
    EXPECT_TRUE(parsed({"--help"}).help);
    EXPECT_TRUE(parsed({"-h"}).help);
    EXPECT_TRUE(parsed({"--version"}).version);
}

// One refused command line and the Failure fields it must produce. Fields not listed here, such as
// item or most, are checked by the tests below the table.
struct BadLine {
    std::vector<std::string_view> args;
    Problem problem;
    std::string option;
    // For a bad stop this is the faulty item alone, not the whole list; it stays empty where the
    // problem has no value to show.
    std::string value;
};

class BadOptions : public testing::TestWithParam<BadLine> {};

TEST_P(BadOptions, AreRefusedNamingTheOption)
{
    const auto result = parse(GetParam().args);
    // A fatal check, because reading the Failure below would throw if the line had been accepted.
    ASSERT_TRUE(std::holds_alternative<Failure>(result));
    const Failure& f = std::get<Failure>(result);
    EXPECT_EQ(f.problem, GetParam().problem);
    EXPECT_EQ(f.option, GetParam().option);
    EXPECT_EQ(f.value, GetParam().value);
}

// Some rows sit just past a rule. The value -12345 has six characters, so a check of length alone
// would let it through, and it shows that a value may start with a dash. A flag with a value, such
// as --bold=yes, is refused as an unknown option under its full spelling. Letters count from 1, so
// FF0000@0 is refused. In FF0000@5,00FF00,0000FF@5 the pins are compared across the unpinned stop
// between them, and equal is not increasing.
INSTANTIATE_TEST_SUITE_P(Table, BadOptions, testing::Values(
    BadLine{{"--frob", "ab"}, Problem::unknownOption, "--frob", ""},
    BadLine{{"-x"}, Problem::unknownOption, "-x", ""},
    BadLine{{"--bold=yes"}, Problem::unknownOption, "--bold=yes", ""},
    BadLine{{"ab", "--to"}, Problem::missingArgument, "--to", ""},
    BadLine{{"--from", "fff"}, Problem::badColour, "--from", "fff"},
    BadLine{{"--to", "#GG0000"}, Problem::badColour, "--to", "#GG0000"},
    BadLine{{"--middle=1234567"}, Problem::badColour, "--middle", "1234567"},
    BadLine{{"--background", "-12345"}, Problem::badColour, "--background", "-12345"},
    BadLine{{"--from", "##123456"}, Problem::badColour, "--from", "##123456"},
    BadLine{{"--size", "0"}, Problem::badNumber, "--size", "0"},
    BadLine{{"--size", "12px"}, Problem::badNumber, "--size", "12px"},
    BadLine{{"--encoding", "koi8-r"}, Problem::badChoice, "--encoding", "koi8-r"},
    BadLine{{"--encoding", "utf--8"}, Problem::badChoice, "--encoding", "utf--8"},
    BadLine{{"--encoding", "windows-12510"}, Problem::badChoice, "--encoding", "windows-12510"},
    BadLine{{"--format", "markdown"}, Problem::badChoice, "--format", "markdown"},
    BadLine{{"--format", "template"}, Problem::badChoice, "--format", "template"},
    BadLine{{"--space", "hsl"}, Problem::badChoice, "--space", "hsl"},
    BadLine{{"--stops", "FF0000"}, Problem::tooFewStops, "--stops", "FF0000"},
    BadLine{{"--stops", "FF0000,red"}, Problem::badStop, "--stops", "red"},
    BadLine{{"--stops", "FF0000,,00FF00"}, Problem::badStop, "--stops", ""},
    BadLine{{"--stops", "FF0000@0,00FF00"}, Problem::badStop, "--stops", "FF0000@0"},
    BadLine{{"--stops", "FF0000@x,00FF00"}, Problem::badStop, "--stops", "FF0000@x"},
    BadLine{{"--stops", "FF0000@,00FF00"}, Problem::badStop, "--stops", "FF0000@"},
    BadLine{{"--stops", "FF0000@-2,00FF00"}, Problem::badStop, "--stops", "FF0000@-2"},
    BadLine{{"--stops", "FF0000@5,00FF00,0000FF@5"}, Problem::pinsNotIncreasing, "--stops", ""},
    BadLine{{"--stops", "FF0000@5,00FF00@4"}, Problem::pinsNotIncreasing, "--stops", ""},
    BadLine{{"--template="}, Problem::emptyValue, "--template", ""},
    BadLine{{"--page", ""}, Problem::emptyValue, "--page", ""},
    BadLine{{"--font="}, Problem::emptyValue, "--font", ""},
    BadLine{{"Hello", "world"}, Problem::extraArgument, "", "world"},
    BadLine{{"-", "ab"}, Problem::extraArgument, "", "ab"},
    BadLine{{"--strikethrough=yes"}, Problem::unknownOption, "--strikethrough=yes", ""}));

TEST(Options, StopsBeyondTheMostAreRefused)
{
    // The loop starts at 0 here, so with the first colour the list has maxStops + 1 items, one too
    // many.
    std::string many = "000000";
    for (std::size_t i = 0; i < maxStops; ++i)
        many += ",FFFFFF";
    const auto result = parse({"--stops", many});
    ASSERT_TRUE(std::holds_alternative<Failure>(result));
    EXPECT_EQ(std::get<Failure>(result).problem, Problem::tooManyStops);
    EXPECT_EQ(std::get<Failure>(result).most, maxStops);
}

// Pins are read to 10^12 on every build, and kept as typed beside the stops, whose size_t
// holds one beyond a 32-bit size_t as its most (the web module's build runs that case).
TEST(Options, PinsAreReadToTheLargestLetterAndKeptAsTyped)
{
    const Options o = parsed({"--stops", "FF0000,00FF00@4000000000,0000FF@1000000000000"});
    ASSERT_TRUE(o.stops.has_value());
    // An unpinned stop is kept as 0, which cannot be mistaken for a pin because letters count from
    // 1.
    EXPECT_EQ(o.pins, (std::vector<LetterNumber>{0, 4'000'000'000u, 1'000'000'000'000u}));
    // heldLetter gives what a size_t of this build can hold, so the same line is right for 32-bit
    // and 64-bit builds.
    EXPECT_EQ((*o.stops)[2].letter, heldLetter(1'000'000'000'000u));
    EXPECT_EQ(std::get<Failure>(parse({"--stops", "FF0000,00FF00@1000000000001"})).problem, Problem::badStop);
}

TEST(Options, UnorderedPinsNameTheStopAndItsLetter)
{
    const Failure f = std::get<Failure>(parse({"--stops", "FF0000@2,00FF00,0000FF@2"}));
    // The number counts places in the list from 1, unpinned stops included, so the second pin is
    // reported as stop 3.
    EXPECT_EQ(f.item, 3u);
    EXPECT_EQ(f.letter, 2u);
    EXPECT_EQ(errorLine(f, Language::english),
              "ombrix-code: the letters of '--stops' must increase, and stop 3, on letter 2, is not after the stop before it\n");
}

TEST(Options, AnyMixOfArgumentsParsesOrSaysOneLine)
{
    const std::vector<std::string_view> pool{"--from", "--to=", "--middle", "#12345", "abcdef", "--at", "0", "--",
                                             "-", "", "--page", "--size=", "99999", "--encoding", "utf-8", "--bold",
                                             "=", "--x=y", "-h", "текст", "--font", "\xFF", "a\nb", "--to",
                                             "--stops", "FF0000@2,00FF00", "0@,", "--format", "json", "--template",
                                             "--space", "oklab", "--strikethrough", "--continuous", "--bbcode"};
    // A fixed seed gives the same 5000 lists on each run, so a failure can be repeated. The first
    // step makes 1025555898; shifted by 16 bits that is 15648, and modulo the pool's 35 entries it
    // is 3, which picks #12345.
    std::uint32_t seed = 7;
    for (int round = 0; round < 5000; ++round) {
        std::vector<std::string_view> args;
        for (int i = 0; i < 5; ++i) {
            seed = seed * 1664525u + 1013904223u;
            // The low bits of such a generator repeat after few steps, so the index is taken from
            // the upper half.
            args.push_back(pool[(seed >> 16) % pool.size()]);
        }
        const auto result = parseOptions(args);
        // An accepted list needs no further check: the point there is that parsing came to an end
        // normally.
        if (const auto* failure = std::get_if<Failure>(&result)) {
            const std::string line = errorLine(*failure, Language::english);
            ASSERT_EQ(line.find('\n'), line.size() - 1);
            ASSERT_EQ(exitCode(*failure), 2);
        }
    }
}
