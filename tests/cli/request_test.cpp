// SPDX-License-Identifier: MIT
#include "cli/request.h"

#include "cli/gradient_request.h"
#include "cli/option_checks.h"
#include "core/code_lines.h"
#include "core/code_types.h"
#include "core/cp1251.h"
#include "core/generator.h"
#include "core/gradient_general.h"

#include <gtest/gtest.h>

using namespace ombrix;
using namespace ombrix::cli;

namespace {

GradientRequest requestFor(const Options& o, std::string_view text)
{
    auto r = gradientRequestFor(o, text);
    EXPECT_TRUE(std::holds_alternative<GradientRequest>(r));
    return std::holds_alternative<GradientRequest>(r) ? std::get<GradientRequest>(r) : GradientRequest{};
}

// The failure that the run reports for the options and the text: of the options, or the core's refusal.
Failure failureFor(const Options& o, std::string_view text)
{
    auto r = gradientRequestFor(o, text);
    if (const auto* failure = std::get_if<Failure>(&r))
        return *failure;
    const std::optional<GradientError> error = checkGradient(std::get<GradientRequest>(r));
    EXPECT_TRUE(error.has_value());
    return error ? failureOf(*error, o) : Failure{Problem::conflict};
}

std::string writtenFor(const Options& o, std::string_view text)
{
    std::string out;
    EXPECT_FALSE(writeGradient(requestFor(o, text), [&out](std::string_view piece) { out += piece; }));
    return out;
}

} // namespace

TEST(Request, WindowOptionsGiveTheWindowsStops)
{
    Options o;
    o.from = rgb(1, 2, 3);
    o.to = rgb(4, 5, 6);
    const GradientRequest two = requestFor(o, "Да");
    EXPECT_EQ(two.text, "Да");
    ASSERT_EQ(two.stops.size(), 2u);
    EXPECT_EQ(two.stops[0].colour, rgb(1, 2, 3));
    EXPECT_EQ(two.stops[1].colour, rgb(4, 5, 6));
    EXPECT_EQ(two.markup, Markup::html);
    o.middle = rgb(9, 9, 9);
    const GradientRequest three = requestFor(o, "abcd");
    ASSERT_EQ(three.stops.size(), 3u);
    EXPECT_EQ(three.stops[1].colour, rgb(9, 9, 9));
    EXPECT_FALSE(three.stops[1].letter.has_value());  // the spread rule puts it where the slider starts
    Options at;
    at.at = "4";
    const GradientRequest pinned = requestFor(at, "abcd");
    ASSERT_EQ(pinned.stops.size(), 3u);
    EXPECT_EQ(pinned.stops[1].colour, clGray);
    EXPECT_EQ(pinned.stops[1].letter, 4u);
}

TEST(Request, LettersPositionAndLengthAreChecked)
{
    Options o;
    EXPECT_EQ(failureFor(o, "a").problem, Problem::tooShort);
    EXPECT_EQ(failureFor(o, "").letters, 0u);
    o.encoding = Encoding::cp1251;
    EXPECT_EQ(failureFor(o, "a中").problem, Problem::notInCodePage);
    o.encoding.reset();
    o.at = "2";
    const Failure shortForThree = failureFor(o, "ab");
    EXPECT_EQ(shortForThree.problem, Problem::tooShortForThree);
    EXPECT_EQ(shortForThree.letters, 2u);
    o.at.reset();
    o.middle = rgb(35, 141, 233);
    EXPECT_EQ(failureFor(o, "—Ь").problem, Problem::tooShortForThree);
    for (const char* at : {"0", "5", "99999999999999999999999"}) {
        o.at = at;
        const Failure f = failureFor(o, "abcd");
        EXPECT_EQ(f.problem, at == std::string("5") ? Problem::atOutOfRange : Problem::badLetter) << at;
        EXPECT_EQ(f.value, at);
    }
    Options stops;
    stops.stops = std::vector<Stop>{{clBlack, {}}, {clGray, {}}, {clWhite, {}}};
    stops.format = Markup::span;
    const Failure f = failureFor(stops, "ab");
    EXPECT_EQ(f.problem, Problem::tooShortForStops);
    EXPECT_EQ(f.letters, 2u);
    EXPECT_EQ(f.most, 3u);
}

TEST(Request, PageTakesThePreviewWindowsStartSettings)
{
    Options o;
    o.page = "p.htm";
    o.styles.italic = true;
    const auto settings = pageFor(o);
    ASSERT_TRUE(std::holds_alternative<PageSettings>(settings));
    const PageSettings& r = std::get<PageSettings>(settings);
    EXPECT_FALSE(r.pictureMode);
    EXPECT_EQ(r.background, clWhite);
    EXPECT_EQ(r.fontName, "Times New Roman");
    EXPECT_EQ(r.fontPoints, 12);
    EXPECT_TRUE(r.styles.italic);
    EXPECT_FALSE(r.styles.bold);

    o.picture = "/tmp/фон.jpg";
    o.font = "Шрифт";
    const PageSettings p = std::get<PageSettings>(pageFor(o));
    EXPECT_TRUE(p.pictureMode);
    EXPECT_EQ(p.picture, "/tmp/\xF4\xEE\xED.jpg");
    EXPECT_EQ(p.fontName, "\xD8\xF0\xE8\xF4\xF2");

    o.font = "字";
    const auto f = pageFor(o);
    ASSERT_TRUE(std::holds_alternative<Failure>(f));
    EXPECT_EQ(std::get<Failure>(f).problem, Problem::notInCodePage);
    EXPECT_EQ(std::get<Failure>(f).option, "--font");
}

TEST(Request, OptionsThatCannotGoTogether)
{
    const auto check = [](auto set, Problem problem, std::string option, std::string other) {
        Options o;
        set(o);
        const std::optional<Failure> f = checkOptions(o);
        ASSERT_TRUE(f.has_value()) << option;
        EXPECT_EQ(f->problem, problem);
        EXPECT_EQ(f->option, option);
        EXPECT_EQ(f->otherOption, other);
    };
    check([](Options& o) { o.lines = true; o.page = "p"; }, Problem::conflict, "--lines", "--page");
    check([](Options& o) { o.font = "Arial"; }, Problem::needsOption, "--font", "--page");
    check([](Options& o) { o.size = 3; }, Problem::needsOption, "--size", "--page");
    check([](Options& o) { o.background = 0; }, Problem::needsOption, "--background", "--page");
    check([](Options& o) { o.picture = ""; }, Problem::needsOption, "--picture", "--page");
    check([](Options& o) { o.page = "p"; o.picture = "x"; o.background = 0; }, Problem::conflict, "--picture", "--background");
    check([](Options& o) { o.page = "p"; o.encoding = Encoding::utf8; }, Problem::conflict, "--encoding", "--page");

    // What the format takes is the core's to say, and said as a conflict of the options.
    const auto refused = [](auto set, std::string option, std::string other) {
        Options o;
        set(o);
        const Failure f = failureFor(o, "ab");
        EXPECT_EQ(f.problem, Problem::conflict) << option;
        EXPECT_EQ(f.option, option);
        EXPECT_EQ(f.otherOption, other);
    };
    refused([](Options& o) { o.lines = true; o.styles.underline = true; }, "--underline", "--lines");
    refused([](Options& o) { o.continuous = true; o.format = Markup::bbcode; }, "--continuous", "--format bbcode");
    refused([](Options& o) { o.lines = true; o.format = Markup::ansi; }, "--lines", "--format ansi");
    refused([](Options& o) { o.encoding = Encoding::cp1251; o.customTemplate = "%x%x%x%s"; o.format = Markup::custom; },
            "--encoding windows-1251", "--template");

    Options fine;
    fine.page = "p";
    fine.styles.bold = true;
    fine.font = "Arial";
    EXPECT_FALSE(checkOptions(fine).has_value());
}

// The window's options through the core give the window's generator's bytes: the copy with
// its style tags or the code box's lines, in either encoding, and the page around the copy.
TEST(Request, WindowOptionsWriteTheWindowsCode)
{
    const std::string text = "При &<> №«»";
    const std::string letters = utf8ToCp1251(text).text;
    for (const bool bbcode : {false, true}) {
        for (int variant = 0; variant < 32; ++variant) {
            Options o;
            o.format = bbcode ? std::optional(Markup::bbcode) : std::nullopt;
            o.lines = (variant & 8) != 0;
            if (!o.lines)
                o.styles = {(variant & 1) != 0, (variant & 2) != 0, (variant & 4) != 0};
            RampSettings ramp;
            if ((variant & 1) != 0) {
                o.middle = ramp.middle = rgb(9, 8, 7);
                ramp.threeColour = true;
                ramp.maximum = static_cast<int>(letters.size());
                ramp.position = (variant & 16) != 0 ? 1 : (ramp.maximum - 1) / 2 + 1;
                if ((variant & 16) != 0)
                    o.at = "1";
            }
            const CodeType& type = bbcode ? bbCodeType : htmlCodeType;
            const std::string code = generateCode(GeneratorInput{ramp, letters}, type.colorFmt);
            const std::string expected = o.lines ? code : clipboardText(code, o.styles, type);
            EXPECT_EQ(writtenFor(o, text), cp1251ToUtf8(expected)) << bbcode << variant;
            o.encoding = Encoding::cp1251;
            EXPECT_EQ(writtenFor(o, text), expected) << bbcode << variant;
            if (o.lines)
                continue;
            o.encoding.reset();
            o.page = "p.htm";
            PageSettings page = std::get<PageSettings>(pageFor(o));
            std::string written;
            EXPECT_FALSE(writePage(page, pageCode(requestFor(o, text)), [&written](std::string_view piece) { written += piece; }));
            EXPECT_EQ(written, previewPage(page, code)) << bbcode << variant;
        }
    }
}
