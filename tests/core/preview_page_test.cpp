// SPDX-License-Identifier: MIT
#include "core/preview_page.h"

#include "core/code_lines.h"

#include <gtest/gtest.h>

using namespace ombrix;

namespace {

// The page's head with its title "Предпросмотр омбрикса" in Windows-1251.
const std::string head = "<html><head><meta charset=\"windows-1251\"><title>"
                         "\xCF\xF0\xE5\xE4\xEF\xF0\xEE\xF1\xEC\xEE\xF2\xF0 \xEE\xEC\xE1\xF0\xE8\xEA\xF1\xE0"
                         "</title></head><body ";
// This is what the body tag must hold when neither background nor picture mode was set, so it pins
// white as the default of PageSettings.
const std::string white = "bgcolor=\"#FFFFFF\">";
// The 12px here is the default size too, because startSettings leaves the size alone.
const std::string times = "<span style=\"font-family: 'Times New Roman'; font-size: 12px;\">";
const std::string tail = "</span></body></html>";

// Only the font name is set. The other fields keep the defaults of PageSettings, so rows built on
// this also notice when a default changes.
PageSettings startSettings()
{
    PageSettings settings;
    settings.fontName = "Times New Roman";
    return settings;
}

// Starts from fresh settings on each call, so one row's change cannot leak into another. The
// parameter is a plain function pointer, so a lambda passed here must not capture anything.
PageSettings with(void (*change)(PageSettings&))
{
    PageSettings settings = startSettings();
    change(settings);
    return settings;
}

// One row of the table: settings and raw code go in, the exact bytes of the page must come out.
// The name becomes part of the test's name, so it must be unique and made of characters GoogleTest
// accepts there.
struct PageCase {
    const char* name;
    PageSettings settings;
    const char* code;
    std::string page;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const PageCase& row, std::ostream* out) { *out << row.name; }

// Holds no state of its own. The three parameterised tests below run once for each row, so a new
// row is checked whole, in parts and streamed.
class PreviewPage : public testing::TestWithParam<PageCase> {};

TEST_P(PreviewPage, IsWrittenPieceByPieceWithoutLineBreaks)
{
    EXPECT_EQ(previewPage(GetParam().settings, GetParam().code), GetParam().page);
}

// A page written piece by piece, as ombrix-code streams it: the opening, the code without
// line ends, the closing.
TEST_P(PreviewPage, IsItsOpeningTheJoinedLinesAndItsClosing)
{
    const PageSettings& settings = GetParam().settings;
    // The style tags are split between the two ends: with all three styles the opening has to
    // finish with <b><i><u> and the closing has to begin with </u></i></b>, or the sum differs
    // from the page.
    EXPECT_EQ(previewPageOpening(settings) + joinLines(GetParam().code) + previewPageClosing(settings), GetParam().page);
}

// The preview window streams its page: every piece size must give the same bytes, whether a
// cut falls inside a CR LF pair, on a lone CR or past the end of the code.
TEST_P(PreviewPage, IsTheSameBytesStreamedInPiecesOfAnySize)
{
    // Size 0 must still deliver the whole page. Size 1 parts a CR from its LF, so the writer has
    // to remember the CR across pieces. The last size, 1048576, is longer than any code in the
    // table.
    for (const std::size_t pieceSize : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{1} << 20}) {
        std::string streamed;
        // The callback's result steers the writer: true asks for the next piece, false ends the
        // writing. This one accepts everything, so the writer must report success.
        const bool taken = writePreviewPage(GetParam().settings, GetParam().code, pieceSize, [&](std::string_view piece) {
            streamed += piece;
            return true;
        });

        EXPECT_TRUE(taken);
        EXPECT_EQ(streamed, GetParam().page) << "pieces of " << pieceSize;
    }
}

// Expected pages are put together from the shared parts, so a row spells out just what it changes.
// Code passes through unescaped, and only CR LF pairs vanish: "L1\rL2\r\nL3" becomes "L1\rL2L3",
// with the lone CR kept.
INSTANTIATE_TEST_SUITE_P(Settings, PreviewPage,
    testing::Values(
        PageCase{"StartSettingsTwoLines", startSettings(), "L1\r\nL2\r\n",
                 head + white + times + "L1L2" + tail},
        PageCase{"ColourRedGreenBlueInThisOrder",
                 with([](PageSettings& s) { s.background = rgb(10, 171, 0); }), "L1\r\n",
                 head + "bgcolor=\"#0AAB00\">" + times + "L1" + tail},
        PageCase{"AllStylesNestProperly",
                 with([](PageSettings& s) { s.styles = {true, true, true}; }), "L1\r\nL2\r\n",
                 head + white + times + "<b><i><u>L1L2</u></i></b>" + tail},
        PageCase{"ItalicAlone", with([](PageSettings& s) { s.styles.italic = true; }), "L1\r\n",
                 head + white + times + "<i>L1</i>" + tail},
        PageCase{"BoldAndUnderline",
                 with([](PageSettings& s) { s.styles = {true, false, true}; }), "L1\r\n",
                 head + white + times + "<b><u>L1</u></b>" + tail},
        PageCase{"PictureModeWithEmptyPath", with([](PageSettings& s) { s.pictureMode = true; }), "L1\r\n",
                 head + "background=\"file://\">" + times + "L1" + tail},
        PageCase{"PicturePathWithBlanksAndBackslashesUnchanged",
                 with([](PageSettings& s) {
                     s.pictureMode = true;
                     s.picture = R"(C:\My Pictures\sky & sea.jpg)";
                 }),
                 "L1\r\n", head + "background=\"file://C:\\My Pictures\\sky & sea.jpg\">" + times + "L1" + tail},
        PageCase{"FontNameAndSizeInPx",
                 with([](PageSettings& s) {
                     s.fontName = "Courier New";
                     // The number is carried over without conversion: 9 points are written as 9px.
                     s.fontPoints = 9;
                 }),
                 "L1\r\n",
                 head + white + "<span style=\"font-family: 'Courier New'; font-size: 9px;\">L1" + tail},
        PageCase{"BbCodeLinesAsPlainText", startSettings(),
                 "[color=#FFFFFF]\xCE[/color]\r\n[color=#000000]&[/color]\r\n",
                 head + white + times + "[color=#FFFFFF]\xCE[/color][color=#000000]&[/color]" + tail},
        PageCase{"HtmlLinesUnescaped", startSettings(),
                 "<font color=\"#FFFFFF\">&lt;</font>\r\n&nbsp;\r\n",
                 head + white + times + "<font color=\"#FFFFFF\">&lt;</font>&nbsp;" + tail},
        PageCase{"LoneCrKeptAndLastLineWithoutItsEnd", startSettings(), "L1\rL2\r\nL3",
                 head + white + times + "L1\rL2L3" + tail}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace

// A full disk refuses a piece: nothing more is handed over and the writer says so.
TEST(PreviewPageStream, StopsAtTheFirstPieceThatIsRefused)
{
    int pieces = 0;

    // The callback accepts its first piece (1 < 2) and refuses its second (2 < 2 is false). With
    // pieces of size 1 there is more code left at that moment, so a writer that went on would
    // raise the count above 2.
    const bool taken = writePreviewPage(PageSettings{}, "L1\r\nL2\r\nL3\r\n", 1, [&](std::string_view) { return ++pieces < 2; });

    EXPECT_FALSE(taken);
    EXPECT_EQ(pieces, 2);
}

