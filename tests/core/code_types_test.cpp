// SPDX-License-Identifier: MIT
#include "core/code_lines.h"
#include "core/code_types.h"

#include <gtest/gtest.h>

using namespace ombrix;

namespace {

// Both lines end in CR LF, so an expected L1L2 also shows that the join drops the line ends and
// puts nothing in their place.
constexpr std::string_view code = "L1\r\nL2\r\n";

// The flags of `styles` stand in the order bold, italic, underline: {true, false, false} gives [b]
// alone.
struct CopyCase {
    const char* name;
    Styles styles;
    const CodeType* tags;
    const char* expected;
};

class ClipboardCopy : public testing::TestWithParam<CopyCase> {};

TEST_P(ClipboardCopy, JoinsTheLinesAndWrapsThemBoldInnermostUnderlineOutermost)
{
    EXPECT_EQ(clipboardText(code, GetParam().styles, *GetParam().tags), GetParam().expected);
}

// The last argument turns `name` into the end of the test's name, so GoogleTest needs each one to
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Styles, ClipboardCopy,
    testing::Values(CopyCase{"NoStyle", {}, &htmlCodeType, "L1L2"},
                    CopyCase{"AllHtml", {true, true, true}, &htmlCodeType, "<u><i><b>L1L2</b></i></u>"},
                    CopyCase{"AllBbCode", {true, true, true}, &bbCodeType, "[u][i][b]L1L2[/b][/i][/u]"},
                    CopyCase{"BoldBbCode", {true, false, false}, &bbCodeType, "[b]L1L2[/b]"},
                    CopyCase{"ItalicUnderlineHtml", {false, true, true}, &htmlCodeType, "<u><i>L1L2</i></u>"}),
    [](const auto& row) { return std::string(row.param.name); });

// An empty line between two line ends does count, and a text of no bytes has no lines at all.
TEST(CodeLines, TheEmptyRemainderAfterTheLastLineEndIsNoLine)
{
    EXPECT_EQ(codeLines("a\r\nb\r\n"), (std::vector<std::string_view>{"a", "b"}));
    EXPECT_EQ(codeLines("a\nb"), (std::vector<std::string_view>{"a", "b"}));
    EXPECT_EQ(codeLines("a\n\nb\n"), (std::vector<std::string_view>{"a", "", "b"}));
    EXPECT_TRUE(codeLines("").empty());
    EXPECT_EQ(joinLines(""), "");
}

TEST(CodeTypes, TemplatesOfBothTypes)
{
    EXPECT_EQ(htmlCodeType.colorFmt, "<font color=\"#%2.2x%2.2x%2.2x\">%s</font>");
    EXPECT_EQ(bbCodeType.colorFmt, "[color=#%2.2x%2.2x%2.2x]%s[/color]");
}

} // namespace
