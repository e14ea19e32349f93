// SPDX-License-Identifier: MIT
#include "core/browser_command.h"

#include <gtest/gtest.h>

using namespace ombrix;

namespace {

// Checks how browserPath cuts the program out of a browser command, one table row per case. A
// command that starts with a double quote gives what stands between its first two quotes, so a
// missing closing quote or two quotes in a row give an empty path. Otherwise the cut is at the
// first blank, and a leading blank leaves nothing.
struct CutCase {
    const char* name;
    const char* command;
    const char* path;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const CutCase& row, std::ostream* out) { *out << row.name; }

class BrowserPathCut : public testing::TestWithParam<CutCase> {};

TEST_P(BrowserPathCut, KeepsExactlyTheProgramPartOfTheCommand)
{
    EXPECT_EQ(browserPath(GetParam().command), GetParam().path);
}

// The last argument names each test after its row; googletest needs these names unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Commands, BrowserPathCut,
    testing::Values(
        CutCase{"QuotedWithBlanksInside", R"("C:\Program Files\Mozilla Firefox\firefox.exe" -osint -url "%1")",
                R"(C:\Program Files\Mozilla Firefox\firefox.exe)"},
        CutCase{"QuotedAlone", R"("/opt/web browser/run")", "/opt/web browser/run"},
        CutCase{"UnquotedWithArguments", R"(C:\PROGRA~1\IEXPLORE.EXE -nohome "%1")", R"(C:\PROGRA~1\IEXPLORE.EXE)"},
        CutCase{"UnquotedPathWithABlankIsCutThere", R"(C:\Program Files\Opera\opera.exe %1)", R"(C:\Program)"},
        CutCase{"NoBlankIsUsedWhole", "/usr/bin/firefox", "/usr/bin/firefox"},
        CutCase{"OneDoubleQuoteOnly", R"("C:\Program Files\browser.exe -url %1)", ""},
        CutCase{"TwoDoubleQuotesFirst", R"(""C:\browser.exe" %1)", ""},
        CutCase{"LeadingBlank", R"( "C:\browser.exe" %1)", ""},
        CutCase{"VariablesStayUnexpanded", R"(%ProgramFiles%\browser.exe %1)", R"(%ProgramFiles%\browser.exe)"},
        CutCase{"QuoteInsideAnUnquotedPathIsKept", R"(br"owser" %u)", R"(br"owser")"},
        CutCase{"TabIsNoBlank", "firefox\t%u", "firefox\t%u"},
        CutCase{"Empty", "", ""}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
