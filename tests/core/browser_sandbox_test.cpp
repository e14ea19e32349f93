// SPDX-License-Identifier: MIT
#include "core/browser_sandbox.h"

#include <gtest/gtest.h>

using namespace ombrix;

namespace {

// Checks how a browser is recognised as a snap or a Flatpak, and which pictures a snap cannot
// read. browserSandbox gets the desktop file's id and path and the program, and the expected
// answer is a kind with a name, the name being empty for a plain browser. The desktop file is one
// source for a snap's name and a program under /snap/ is the other. snapCannotRead works from a
// picture's path and the home folder alone.
struct SandboxCase {
    const char* name;
    const char* id;
    const char* path;
    const char* program;  // cut from the command, links followed into /snap/
    SandboxKind kind;
    const char* sandboxName;
};

// Has to stay in the namespace of its row type, where googletest finds it by argument-dependent
// lookup.
void PrintTo(const SandboxCase& row, std::ostream* out) { *out << row.name; }

class BrowserSandboxOf : public testing::TestWithParam<SandboxCase> {};

TEST_P(BrowserSandboxOf, TellsSnapAndFlatpakFromAPlainBrowser)
{
    const SandboxCase& row = GetParam();
    EXPECT_EQ(browserSandbox(row.id, row.path, row.program), (BrowserSandbox{row.kind, row.sandboxName}));
}

// Ends in a slash, so an id can be appended directly.
constexpr const char* snapd = "/var/lib/snapd/desktop/applications/";

// In snapd's folder the name is the id up to the underscore: firefox_firefox.desktop gives
// firefox. Under /snap/bin/ it is the file name up to a dot, so chromium.chromedriver gives
// chromium; elsewhere under /snap/ it is the first folder. A Flatpak's name is the id without
// .desktop. A name such as ".." or one with a capital is refused from either source, which leaves
// none.
INSTANTIATE_TEST_SUITE_P(Lookups, BrowserSandboxOf,
    testing::Values(
        // snapd writes "env BAMF_DESKTOP_FILE_HINT=... /snap/bin/firefox %u": the cut gives "env".
        SandboxCase{"SnapFirefox", "firefox_firefox.desktop",
                    "/var/lib/snapd/desktop/applications/firefox_firefox.desktop", "/usr/bin/env",
                    SandboxKind::snap, "firefox"},
        SandboxCase{"SnapChromium", "chromium_chromium.desktop",
                    "/var/lib/snapd/desktop/applications/chromium_chromium.desktop", "/usr/bin/env",
                    SandboxKind::snap, "chromium"},
        SandboxCase{"SnapdFolderElsewhereInTheDataDirs", "firefox_firefox.desktop",
                    "/tmp/x/snapd/desktop/applications/firefox_firefox.desktop", "env", SandboxKind::snap, "firefox"},
        SandboxCase{"DebFirefox", "firefox-esr.desktop", "/usr/share/applications/firefox-esr.desktop",
                    "/usr/lib/firefox-esr/firefox-esr", SandboxKind::none, ""},
        SandboxCase{"SnapLikeIdOutsideSnapdsFolder", "firefox_firefox.desktop",
                    "/usr/share/applications/firefox_firefox.desktop", "/usr/bin/firefox", SandboxKind::none, ""},
        SandboxCase{"FlatpakBrowser", "org.mozilla.firefox.desktop",
                    "/var/lib/flatpak/exports/share/applications/org.mozilla.firefox.desktop", "/usr/bin/flatpak",
                    SandboxKind::flatpak, "org.mozilla.firefox"},
        SandboxCase{"FlatpakPerUser", "org.chromium.Chromium.desktop",
                    "/home/u/.local/share/flatpak/exports/share/applications/org.chromium.Chromium.desktop",
                    "flatpak", SandboxKind::flatpak, "org.chromium.Chromium"},
        SandboxCase{"BareNameLinkedIntoSnapBin", "firefox.desktop", "/usr/share/applications/firefox.desktop",
                    "/snap/bin/firefox", SandboxKind::snap, "firefox"},
        SandboxCase{"SnapBinAppOfASnap", "chromium-browser.desktop", "/usr/share/applications/chromium-browser.desktop",
                    "/snap/bin/chromium.chromedriver", SandboxKind::snap, "chromium"},
        SandboxCase{"ProgramInsideASnapsRevision", "x.desktop", "/usr/share/applications/x.desktop",
                    "/snap/firefox/current/usr/lib/firefox/firefox", SandboxKind::snap, "firefox"},
        SandboxCase{"SnapNameThatIsNoFolderName", "..__x.desktop", "/var/lib/snapd/desktop/applications/..__x.desktop",
                    "/snap/bin/../../etc", SandboxKind::none, ""},
        SandboxCase{"UpperCaseIsNoSnapName", "Firefox_firefox.desktop",
                    "/var/lib/snapd/desktop/applications/Firefox_firefox.desktop", "/snap/Firefox/1/firefox",
                    SandboxKind::none, ""},
        SandboxCase{"NothingFound", "", "", "", SandboxKind::none, ""}),
    [](const auto& row) { return std::string(row.param.name); });

// The two sources disagree here: the desktop file says firefox, the program says chromium. Looking
// at the program first would break this.
TEST(BrowserSandboxOf, PrefersTheDesktopFilesSnapOverTheProgramsWhenBothTell)
{
    EXPECT_EQ(browserSandbox("firefox_firefox.desktop", std::string(snapd) + "firefox_firefox.desktop",
                             "/snap/bin/chromium"),
              (BrowserSandbox{SandboxKind::snap, "firefox"}));
}

struct ReadCase {
    const char* name;
    const char* path;
    bool cannotRead;
};

void PrintTo(const ReadCase& row, std::ostream* out) { *out << row.name; }

class SnapCannotRead : public testing::TestWithParam<ReadCase> {};

TEST_P(SnapCannotRead, OnlyForTheSystemsTmpAndHiddenFoldersOfTheHome)
{
    // The home folder is passed with its closing slash; that keeps /home/u2/ from matching as a
    // part of /home/u.
    EXPECT_EQ(snapCannotRead(GetParam().path, "/home/u/"), GetParam().cannotRead);
}

// Below the home folder a leading dot counts at any depth, for folders and for the file itself;
// outside it a dot means nothing. /tmp must match as a whole folder, so /tmpfiles stays readable.
INSTANTIATE_TEST_SUITE_P(Pictures, SnapCannotRead,
    testing::Values(ReadCase{"InTmp", "/tmp/back.jpg", true},
                    ReadCase{"DeepInTmp", "/tmp/a/b/back.png", true},
                    ReadCase{"TmpLikeName", "/tmpfiles/back.png", false},
                    ReadCase{"HiddenFolderOfTheHome", "/home/u/.cache/back.jpg", true},
                    ReadCase{"HiddenFolderDeeper", "/home/u/Pictures/.thumbs/back.jpg", true},
                    ReadCase{"HiddenFileInTheHome", "/home/u/.back.jpg", true},
                    ReadCase{"PlainFolderOfTheHome", "/home/u/Pictures/back.jpg", false},
                    ReadCase{"OtherHomeWithTheSamePrefix", "/home/u2/.cache/back.jpg", false},
                    ReadCase{"HiddenFolderOutsideTheHome", "/srv/.pictures/back.jpg", false},
                    ReadCase{"Empty", "", false}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
