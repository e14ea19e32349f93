// SPDX-License-Identifier: MIT
#include "cli/messages.h"
#include "cli/options.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ombrix;
using namespace ombrix::cli;

namespace {

std::variant<Options, Failure> parse(std::vector<std::string_view> args)
{
    return parseOptions(args);
}

Options parsed(std::vector<std::string_view> args)
{
    auto result = parse(std::move(args));
    EXPECT_TRUE(std::holds_alternative<Options>(result)) << std::get<Failure>(result).option;
    return std::holds_alternative<Options>(result) ? std::get<Options>(result) : Options{};
}

} // namespace

TEST(Options, NoArgumentsGiveTheWindowsStartAndStandardInput)
{
    const Options o = parsed({});
    EXPECT_FALSE(o.text.has_value());
    EXPECT_EQ(o.from, clWhite);
    EXPECT_EQ(o.to, clBlack);
    EXPECT_FALSE(o.middle || o.at || o.page || o.encoding);
    EXPECT_FALSE(o.bbcode || o.lines || o.styles.bold || o.styles.italic || o.styles.underline);
}

TEST(Options, ValuesFollowAsNextArgumentOrAfterEquals)
{
    const Options o = parsed({"--from", "#0aABff", "--to=102030", "Текст", "--middle", "FF0000", "--at=2",
                              "--bbcode", "--bold", "--italic", "--underline", "--encoding", "windows-1251"});
    EXPECT_EQ(o.text, "Текст");
    EXPECT_EQ(o.from, rgb(0x0A, 0xAB, 0xFF));
    EXPECT_EQ(o.to, rgb(0x10, 0x20, 0x30));
    EXPECT_EQ(o.middle, rgb(0xFF, 0, 0));
    EXPECT_EQ(o.at, "2");
    EXPECT_TRUE(o.bbcode && o.styles.bold && o.styles.italic && o.styles.underline);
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
    EXPECT_EQ(o.size, 14);
}

TEST(Options, DoubleDashEndsOptionsAndDashIsStandardInput)
{
    EXPECT_EQ(parsed({"--", "--bold"}).text, "--bold");
    EXPECT_EQ(parsed({"--", "-"}).text, "-");
    EXPECT_FALSE(parsed({"-"}).text.has_value());
    EXPECT_FALSE(parsed({"--", "--bold"}).styles.bold);
    EXPECT_EQ(parsed({"--from", "000000", "--from", "111111"}).from, rgb(0x11, 0x11, 0x11));
}

TEST(Options, EncodingNamesInAnyCaseWithOrWithoutTheHyphen)
{
    const std::pair<std::string_view, Encoding> table[] = {
        {"utf-8", Encoding::utf8}, {"UTF-8", Encoding::utf8}, {"UTF8", Encoding::utf8}, {"Utf8", Encoding::utf8},
        {"windows-1251", Encoding::cp1251}, {"Windows-1251", Encoding::cp1251}, {"windows1251", Encoding::cp1251},
        {"WINDOWS1251", Encoding::cp1251}, {"CP1251", Encoding::cp1251}, {"cp-1251", Encoding::cp1251}};
    for (const auto& [name, encoding] : table)
        EXPECT_EQ(parsed({"--encoding", name}).encoding, encoding) << name;
}

TEST(Options, HelpAndVersion)
{
    EXPECT_TRUE(parsed({"--help"}).help);
    EXPECT_TRUE(parsed({"-h"}).help);
    EXPECT_TRUE(parsed({"--version"}).version);
}

struct BadLine {
    std::vector<std::string_view> args;
    Problem problem;
    std::string option;
    std::string value;
};

class BadOptions : public testing::TestWithParam<BadLine> {};

TEST_P(BadOptions, AreRefusedNamingTheOption)
{
    const auto result = parse(GetParam().args);
    ASSERT_TRUE(std::holds_alternative<Failure>(result));
    const Failure& f = std::get<Failure>(result);
    EXPECT_EQ(f.problem, GetParam().problem);
    EXPECT_EQ(f.option, GetParam().option);
    EXPECT_EQ(f.value, GetParam().value);
}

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
    BadLine{{"--encoding", "koi8-r"}, Problem::badEncoding, "--encoding", "koi8-r"},
    BadLine{{"--encoding", "utf--8"}, Problem::badEncoding, "--encoding", "utf--8"},
    BadLine{{"--encoding", "windows-12510"}, Problem::badEncoding, "--encoding", "windows-12510"},
    BadLine{{"--page", ""}, Problem::emptyValue, "--page", ""},
    BadLine{{"--font="}, Problem::emptyValue, "--font", ""},
    BadLine{{"Hello", "world"}, Problem::extraArgument, "", "world"},
    BadLine{{"-", "ab"}, Problem::extraArgument, "", "ab"}));

TEST(Options, AnyMixOfArgumentsParsesOrSaysOneLine)
{
    const std::vector<std::string_view> pool{"--from", "--to=", "--middle", "#12345", "abcdef", "--at", "0", "--",
                                             "-", "", "--page", "--size=", "99999", "--encoding", "utf-8", "--bold",
                                             "=", "--x=y", "-h", "текст", "--font", "\xFF", "a\nb", "--to"};
    std::uint32_t seed = 7;
    for (int round = 0; round < 5000; ++round) {
        std::vector<std::string_view> args;
        for (int i = 0; i < 5; ++i) {
            seed = seed * 1664525u + 1013904223u;
            args.push_back(pool[(seed >> 16) % pool.size()]);
        }
        const auto result = parseOptions(args);
        if (const auto* failure = std::get_if<Failure>(&result)) {
            const std::string line = errorLine(*failure, Language::english);
            ASSERT_EQ(line.find('\n'), line.size() - 1);
            ASSERT_EQ(exitCode(*failure), 2);
        }
    }
}
