// SPDX-License-Identifier: MIT
#include "cli/request.h"

#include "cli/option_checks.h"

#include "core/code_lines.h"
#include "core/cp1251.h"
#include "core/generator.h"

#include <gtest/gtest.h>

using namespace ombrix;
using namespace ombrix::cli;

namespace {

// Checks how command-line options and a text become a request, and how that request becomes
// output. Two helpers call makeRequest and unwrap the side of the variant a test expects, so a
// wrong outcome is recorded as a test failure and the test runs on with a fallback value. The
// first tests look at the fields of the request or failure, and one asks checkOptions directly
// about option pairs. The last three render requests and compare the bytes with what the core
// functions give for the same ramp and text.
Request requestFor(const Options& o, std::string_view text)
{
    auto r = makeRequest(o, text);
    EXPECT_TRUE(std::holds_alternative<Request>(r));
    return std::holds_alternative<Request>(r) ? std::get<Request>(r) : Request{};
}

// The fallback carries Problem::conflict, which no caller of this helper expects, so a request
// that wrongly succeeds also fails the caller's own check of the problem.
Failure failureFor(const Options& o, std::string_view text)
{
    auto r = makeRequest(o, text);
    EXPECT_TRUE(std::holds_alternative<Failure>(r));
    return std::holds_alternative<Failure>(r) ? std::get<Failure>(r) : Failure{Problem::conflict};
}

} // namespace

TEST(Request, TwoColourModeWithTheColoursGiven)
{
    Options o;
    o.from = rgb(1, 2, 3);
    o.to = rgb(4, 5, 6);
    const Request r = requestFor(o, "Да");
    // The argument arrives as UTF-8 and the request holds Windows-1251, one byte a letter, so the
    // two Cyrillic letters become C4 and E0.
    EXPECT_EQ(r.text, "\xC4\xE0");
    EXPECT_FALSE(r.ramp.threeColour);
    EXPECT_EQ(r.ramp.start, rgb(1, 2, 3));
    EXPECT_EQ(r.ramp.end, rgb(4, 5, 6));
    // The code type is compared by address: with no format option the request must point at the
    // shared HTML object itself.
    EXPECT_EQ(r.type, &htmlCodeType);
    EXPECT_FALSE(r.page.has_value());
}

TEST(Request, MiddleDefaultsToTheMiddleLetterAsAfterAnEdit)
{
    Options o;
    o.middle = rgb(9, 9, 9);
    // Positions count from 1 and the default is half the length, rounded up: 3 letters give 2, 4
    // also give 2, and 7 give 4.
    for (const auto& [text, position] : {std::pair{"abc", 2}, {"abcd", 2}, {"abcde", 3}, {"abcdef", 3}, {"abcdefg", 4}}) {
        const Request r = requestFor(o, text);
        EXPECT_TRUE(r.ramp.threeColour);
        EXPECT_EQ(r.ramp.position, position) << text;
        EXPECT_EQ(r.ramp.maximum, static_cast<int>(std::string_view(text).size()));
        EXPECT_EQ(r.ramp.middle, rgb(9, 9, 9));
    }
}

// Giving a position without a middle colour is enough to switch to three colours. Both ends of the
// range, 1 and 4 for four letters, are accepted.
TEST(Request, AtAloneTurnsThreeColoursOnWithTheWindowsGrey)
{
    Options o;
    for (const auto& [at, position] : {std::pair{"1", 1}, {"4", 4}}) {
        o.at = at;
        const Request r = requestFor(o, "abcd");
        EXPECT_TRUE(r.ramp.threeColour);
        EXPECT_EQ(r.ramp.middle, clGray);
        EXPECT_EQ(r.ramp.position, position);
    }
}

TEST(Request, LettersPositionAndLengthAreChecked)
{
    Options o;
    EXPECT_EQ(failureFor(o, "a").problem, Problem::tooShort);
    EXPECT_EQ(failureFor(o, "").letters, 0u);
    // The text has two letters, enough for a ramp, so what is refused here is the Chinese
    // character, which Windows-1251 cannot hold.
    EXPECT_EQ(failureFor(o, "a中").problem, Problem::notInCodePage);
    // Two letters suffice for two colours but not for three. Position 2 lies within the text, yet
    // the length is what gets reported.
    o.at = "2";
    const Failure shortForThree = failureFor(o, "ab");
    EXPECT_EQ(shortForThree.problem, Problem::tooShortForThree);
    EXPECT_EQ(shortForThree.letters, 2u);
    // Four letters allow 1 to 4, so 0 and 5 sit just outside. Text that is no whole number, an
    // empty string and a number too big for an integer end in the same problem, and the failure
    // returns the argument as typed.
    for (const char* at : {"0", "5", "-1", "x", "", "2.5", "99999999999999999999999"}) {
        o.at = at;
        const Failure f = failureFor(o, "abcd");
        EXPECT_EQ(f.problem, Problem::atOutOfRange) << at;
        EXPECT_EQ(f.value, at);
        EXPECT_EQ(f.most, 4u);
    }
}

TEST(Request, PageTakesThePreviewWindowsStartSettings)
{
    Options o;
    o.page = "p.htm";
    o.styles.italic = true;
    const Request r = requestFor(o, "ab");
    // An assertion that stops the test, because the lines below dereference the optional page.
    ASSERT_TRUE(r.page.has_value());
    EXPECT_FALSE(r.page->pictureMode);
    EXPECT_EQ(r.page->background, clWhite);
    EXPECT_EQ(r.page->fontName, "Times New Roman");
    EXPECT_EQ(r.page->fontPoints, 12);
    EXPECT_TRUE(r.page->styles.italic);
    EXPECT_FALSE(r.page->styles.bold);

    // The options still hold the page from above; adding a picture is what turns picture mode on.
    // The path and the font name are converted to Windows-1251 just as the text is.
    o.picture = "/tmp/фон.jpg";
    o.font = "Шрифт";
    const Request p = requestFor(o, "ab");
    EXPECT_TRUE(p.page->pictureMode);
    EXPECT_EQ(p.page->picture, "/tmp/\xF4\xEE\xED.jpg");
    EXPECT_EQ(p.page->fontName, "\xD8\xF0\xE8\xF4\xF2");

    // The letters and the picture path still convert, so the failure has to name the option whose
    // value does not.
    o.font = "字";
    const Failure f = failureFor(o, "ab");
    EXPECT_EQ(f.problem, Problem::notInCodePage);
    EXPECT_EQ(f.option, "--font");
}

TEST(Request, OptionsThatCannotGoTogether)
{
    // The parameter is auto because each lambda passed in has its own type. The assertion inside
    // leaves only this helper, so the remaining pairs are still checked.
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
    check([](Options& o) { o.lines = true; o.styles.underline = true; }, Problem::conflict, "--underline", "--lines");
    check([](Options& o) { o.font = "Arial"; }, Problem::needsOption, "--font", "--page");
    check([](Options& o) { o.size = 3; }, Problem::needsOption, "--size", "--page");
    // Zero is black, a real colour, so the check must ask whether the option was given and not
    // whether its value is nonzero. The empty picture path below makes the same point.
    check([](Options& o) { o.background = 0; }, Problem::needsOption, "--background", "--page");
    check([](Options& o) { o.picture = ""; }, Problem::needsOption, "--picture", "--page");
    // The page is set here so that the missing-page problem does not arise and the clash between
    // the two backgrounds shows.
    check([](Options& o) { o.page = "p"; o.picture = "x"; o.background = 0; }, Problem::conflict, "--picture", "--background");
    check([](Options& o) { o.page = "p"; o.encoding = Encoding::utf8; }, Problem::conflict, "--encoding", "--page");

    Options fine;
    fine.page = "p";
    fine.styles.bold = true;
    fine.font = "Arial";
    EXPECT_FALSE(checkOptions(fine).has_value());
}

TEST(Request, RenderGivesTheCopyTheLinesOrThePage)
{
    Options o;
    o.format = Markup::bbcode;
    o.styles.bold = true;
    const Request copy = requestFor(o, "a b");
    const std::string code = generateCode(GeneratorInput{copy.ramp, copy.text}, bbCodeType.colorFmt);
    // The expected copy is built with no styles and wrapped in the bold tags by hand, which pins
    // where the tags go: around the whole joined code, not each letter.
    EXPECT_EQ(render(copy), "[b]" + clipboardText(code, {}, bbCodeType) + "[/b]");
    EXPECT_EQ(render(copy).find('\r'), std::string::npos);

    // Bold is cleared before lines are asked for, and lines before the page, so that each output
    // is requested without an option that clashes with it.
    o.styles.bold = false;
    o.lines = true;
    EXPECT_EQ(render(requestFor(o, "a b")), code);
    EXPECT_TRUE(code.ends_with("\r\n"));

    o.lines = false;
    o.page = "p";
    const Request page = requestFor(o, "a b");
    EXPECT_EQ(render(page), previewPage(*page.page, code));
}

TEST(Request, TheCopyIsTheCoresForEveryStyleAndCodeType)
{
    for (const bool bbcode : {false, true}) {
        // The three low bits of the counter are the three style flags, so 0 to 7 covers each
        // combination; 5, for example, sets the first and the third.
        for (int styles = 0; styles < 8; ++styles) {
            Options o;
            o.format = bbcode ? std::optional(Markup::bbcode) : std::nullopt;
            o.styles = {(styles & 1) != 0, (styles & 2) != 0, (styles & 4) != 0};
            const Request r = requestFor(o, "При &<>");
            const CodeType& type = bbcode ? bbCodeType : htmlCodeType;
            const std::string code = generateCode(GeneratorInput{r.ramp, r.text}, type.colorFmt);
            std::string pieces;
            std::vector<Piece> kinds;
            // The sink receives the code with its line ends still in it, marked linesToJoin, and
            // the receiver has to join it. Pieces marked text are taken as they are.
            render(r, [&](std::string_view bytes, Piece piece) {
                pieces += piece == Piece::text ? std::string(bytes) : joinLines(bytes);
                kinds.push_back(piece);
            });
            EXPECT_EQ(pieces, clipboardText(code, o.styles, type)) << bbcode << styles;
            // Three pieces arrive in this order even when no style is set.
            EXPECT_EQ(kinds, (std::vector{Piece::text, Piece::linesToJoin, Piece::text}));
        }
    }
}

TEST(Request, TheWrittenCodeIsTheCopyOrTheLinesInEitherEncoding)
{
    for (const bool bbcode : {false, true}) {
        // Bit 8 selects lines and the lower three bits the styles, which stay unset with lines.
        // Bit 1 also adds a middle colour, so variant 9 means lines in three colours.
        for (int variant = 0; variant < 16; ++variant) {
            Options o;
            o.format = bbcode ? std::optional(Markup::bbcode) : std::nullopt;
            o.lines = (variant & 8) != 0;
            if (!o.lines)
                o.styles = {(variant & 1) != 0, (variant & 2) != 0, (variant & 4) != 0};
            o.middle = (variant & 1) != 0 ? std::optional(rgb(9, 8, 7)) : std::nullopt;
            // The numero sign takes three bytes in UTF-8 and the quotation marks two, against one
            // each in Windows-1251, so the two encodings differ in length as well as in bytes.
            const Request r = requestFor(o, "При &<> №«»");
            const CodeType& type = bbcode ? bbCodeType : htmlCodeType;
            const std::string code = generateCode(GeneratorInput{r.ramp, r.text}, type.colorFmt);
            const std::string expected = o.lines ? code : clipboardText(code, o.styles, type);
            for (const Encoding encoding : {Encoding::cp1251, Encoding::utf8}) {
                std::string written;
                // The bytes are appended because the writer may call the sink more than once.
                renderCode(r, encoding, [&written](std::string_view bytes) { written += bytes; });
                EXPECT_EQ(written, encoding == Encoding::utf8 ? cp1251ToUtf8(expected) : expected)
                    << bbcode << variant << static_cast<int>(encoding);
            }
        }
    }
}
