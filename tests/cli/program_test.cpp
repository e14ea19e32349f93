// SPDX-License-Identifier: MIT
// Whole runs of the built program: its bytes against the core's for the same settings,
// its exit codes and its error lines.
#include "core/code_types.h"
#include "core/generator.h"
#include "core/preview_page.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace ombrix;
namespace fs = std::filesystem;

namespace {

std::string utf8(std::string_view cp1251)
{
    QStringDecoder decoder("windows-1251");
    return QString(decoder.decode(QByteArrayView(cp1251.data(), static_cast<qsizetype>(cp1251.size())))).toUtf8().toStdString();
}

std::string cp1251(std::string_view utf8Text)
{
    QStringEncoder encoder("windows-1251");
    return QByteArray(encoder.encode(QString::fromUtf8(utf8Text.data(), static_cast<qsizetype>(utf8Text.size())))).toStdString();
}

RampSettings twoColours(TColor start, TColor end)
{
    RampSettings r;
    r.start = start;
    r.end = end;
    return r;
}

RampSettings threeColours(TColor start, TColor middle, TColor end, int position, int maximum)
{
    return RampSettings{start, middle, end, true, position, maximum};
}

std::string codeFor(const RampSettings& ramp, std::string_view utf8Text, const CodeType& type)
{
    const std::string text = cp1251(utf8Text);
    return generateCode(GeneratorInput{ramp, text}, type.colorFmt);
}

// What the window's copy puts on the clipboard, as the clipboard gives it out: UTF-8.
std::string copyOf(const RampSettings& ramp, std::string_view utf8Text, const CodeType& type = htmlCodeType,
                   Styles styles = {})
{
    return utf8(clipboardText(codeFor(ramp, utf8Text, type), styles, type));
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const fs::path& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

class Program : public testing::Test {
protected:
    void SetUp() override
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/ombrix-code-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the program with `input` on standard input and `env` as its whole environment.
    Outcome run(const std::vector<std::string>& args, std::string_view input = {},
                const std::vector<std::string>& env = {"LANG=C.UTF-8"}, const char* stdoutPath = nullptr)
    {
        writeFile(dir / "in", input);
        const std::string out = stdoutPath ? stdoutPath : (dir / "out").string();
        const std::string err = (dir / "err").string();
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int in = ::open((dir / "in").c_str(), O_RDONLY);
            const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (in < 0 || o < 0 || e < 0 || ::dup2(in, 0) < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0)
                ::_exit(127);
            std::vector<char*> argv{const_cast<char*>(OMBRIX_CODE_PROGRAM)};
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            std::vector<char*> envp;
            for (const std::string& e2 : env)
                envp.push_back(const_cast<char*>(e2.c_str()));
            envp.push_back(nullptr);
            ::execve(OMBRIX_CODE_PROGRAM, argv.data(), envp.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        Outcome outcome;
        outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.out = stdoutPath ? std::string() : readFile(out);
        outcome.err = readFile(err);
        return outcome;
    }

    fs::path dir;
};

struct Good {
    std::string name;
    std::vector<std::string> args;
    std::string input;
    std::string expected;  // standard output, byte for byte
};

std::vector<Good> goodRuns()
{
    const RampSettings start = twoColours(clWhite, clBlack);
    const TColor red = rgb(255, 0, 0), green = rgb(0, 255, 0), blue = rgb(0, 0, 255);
    return {
        {"TextArgument", {"Привет"}, "", copyOf(start, "Привет")},
        {"StandardInputWithoutItsLineEnd", {}, "Привет\n", copyOf(start, "Привет")},
        {"DashReadsStandardInput", {"-"}, "Привет", copyOf(start, "Привет")},
        {"OnlyOneLineEndIsDropped", {}, "ab \r\n", copyOf(start, "ab ")},
        {"BBCodeWithAllStyles", {"--bbcode", "--bold", "--italic", "--underline", "--from", "#FF0000", "--to", "0000ff", "a b&c<»"},
         "", copyOf(twoColours(red, blue), "a b&c<»", bbCodeType, {true, true, true})},
        {"ItalicHtml", {"--italic", "Да!"}, "", copyOf(start, "Да!", htmlCodeType, {false, true, false})},
        {"MiddleOnTheMiddleLetter", {"--middle", "00FF00", "Ёлка"}, "", copyOf(threeColours(clWhite, green, clBlack, 2, 4), "Ёлка")},
        {"MiddleAtTheFirstLetter", {"--at", "1", "--middle", "00ff00", "abcde"}, "", copyOf(threeColours(clWhite, green, clBlack, 1, 5), "abcde")},
        {"GreyMiddleAtTheLastLetter", {"--at", "5", "abcde"}, "", copyOf(threeColours(clWhite, clGray, clBlack, 5, 5), "abcde")},
        {"SplitInTheMiddle", {"--at=3", "--from=102030", "--middle=A0B0C0", "--to=FFFFFF", "--bbcode", "12345678"}, "",
         copyOf(threeColours(rgb(0x10, 0x20, 0x30), rgb(0xA0, 0xB0, 0xC0), clWhite, 3, 8), "12345678", bbCodeType)},
        {"CodeBoxLines", {"--lines", "--bbcode", "Да да"}, "", utf8(codeFor(start, "Да да", bbCodeType))},
        {"Windows1251Output", {"--encoding", "windows-1251", "Привет"}, "",
         clipboardText(codeFor(start, "Привет", htmlCodeType), {}, htmlCodeType)},
        {"TextAfterDoubleDash", {"--", "--bold"}, "", copyOf(start, "--bold")},
    };
}

} // namespace

TEST_F(Program, WritesWhatTheWindowCopiesOrShows)
{
    for (const Good& g : goodRuns()) {
        const Outcome o = run(g.args, g.input);
        EXPECT_EQ(o.code, 0) << g.name;
        EXPECT_EQ(o.err, "") << g.name;
        EXPECT_EQ(o.out, g.expected) << g.name;
    }
}

TEST_F(Program, ALongTextFromStandardInput)
{
    std::string text;
    while (text.size() < 300000)
        text += "Съешь же ещё этих мягких французских булок, да выпей чаю & «№ 5» <€> ";
    const Outcome o = run({"--middle", "ff8000", "--underline"}, text + "\n");
    const std::size_t letters = cp1251(text).size();
    const int position = static_cast<int>((letters - 1) / 2 + 1);
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.out, copyOf(threeColours(clWhite, rgb(255, 128, 0), clBlack, position, static_cast<int>(letters)), text,
                            htmlCodeType, {false, false, true}));
}

TEST_F(Program, WritesThePageAsTheWindowWritesIt)
{
    const fs::path page = dir / "страница.htm";
    const Outcome o = run({"--page", page.string(), "--background", "0AAB00", "--font", "Arial", "--size", "20", "--bold",
                           "--italic", "Текст"});
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.out, "");
    PageSettings settings;
    settings.background = rgb(0x0A, 0xAB, 0x00);
    settings.fontName = "Arial";
    settings.fontPoints = 20;
    settings.styles = {true, true, false};
    EXPECT_EQ(readFile(page), previewPage(settings, codeFor(twoColours(clWhite, clBlack), "Текст", htmlCodeType)));

    writeFile(page, "an older page");
    const Outcome picture = run({"--page", page.string(), "--picture", "/фон/a b.jpg", "--bbcode", "Текст"});
    EXPECT_EQ(picture.code, 0) << picture.err;
    PageSettings pictureSettings;
    pictureSettings.pictureMode = true;
    pictureSettings.picture = cp1251("/фон/a b.jpg");
    pictureSettings.fontName = "Times New Roman";
    EXPECT_EQ(readFile(page), previewPage(pictureSettings, codeFor(twoColours(clWhite, clBlack), "Текст", bbCodeType)));
}

TEST_F(Program, BadInputWritesOneLineAndNothingElse)
{
    struct Bad {
        std::vector<std::string> args;
        std::string input;
        std::string lang;
        std::string line;
    };
    const std::vector<Bad> table{
        {{"中文"}, "", "C.UTF-8", "letter 1 of the text, U+4E2D '中', is not in the Windows-1251 code page"},
        {{"Ой中"}, "", "ru_RU.UTF-8", "буквы 3 текста, U+4E2D «中», нет в кодовой странице Windows-1251"},
        {{"--frob", "ab"}, "", "C.UTF-8", "unknown option '--frob'; see 'ombrix-code --help'"},
        {{"--frob", "ab"}, "", "ru_RU.UTF-8", "неизвестный параметр «--frob»; см. «ombrix-code --help»"},
        {{"ab", "--from"}, "", "C.UTF-8", "option '--from' needs a value"},
        {{"--from", "white", "ab"}, "", "C.UTF-8", "'--from' takes a colour as #RRGGBB or RRGGBB, not 'white'"},
        {{"--at", "9", "abcd"}, "", "C.UTF-8", "'--at' takes a letter number from 1 to 4, the text's length, not '9'"},
        {{"--middle", "fff000", "ab"}, "", "C.UTF-8", "three colours need a text of at least 3 letters; it has 2"},
        {{"a"}, "", "C.UTF-8", "the text has 1 letter; it needs at least 2"},
        {{}, "", "C.UTF-8", "the text has 0 letters; it needs at least 2"},
        {{}, "a\tb\n", "C.UTF-8", "letter 2 of the text is a control character, U+0009"},
        {{}, "two\nlines\n", "C.UTF-8", "letter 4 of the text is a control character, U+000A"},
        {{}, "ab\xFF\xFE", "C.UTF-8", "the text is not valid UTF-8 (byte 3)"},
        {{"--encoding", "latin1", "ab"}, "", "C.UTF-8", "'--encoding' takes utf-8 or windows-1251, not 'latin1'"},
        {{"--lines", "--page", "p", "ab"}, "", "C.UTF-8", "'--lines' cannot go with '--page'"},
        {{"--font", "Arial", "ab"}, "", "C.UTF-8", "'--font' works only with '--page'"},
        {{"Hello", "world"}, "", "C.UTF-8", "one text only, and 'world' would be a second; put the text in quotes"},
    };
    for (const Bad& b : table) {
        const Outcome o = run(b.args, b.input, {"LANG=" + b.lang});
        EXPECT_EQ(o.code, 2) << b.line;
        EXPECT_EQ(o.out, "") << b.line;
        EXPECT_EQ(o.err, "ombrix-code: " + b.line + "\n");
    }
}

TEST_F(Program, LocaleVariablesChooseTheLanguageInTheirOrder)
{
    EXPECT_EQ(run({"a"}, "", {"LC_ALL=C", "LANG=ru_RU.UTF-8"}).err, "ombrix-code: the text has 1 letter; it needs at least 2\n");
    EXPECT_EQ(run({"a"}, "", {"LC_MESSAGES=ru_RU.UTF-8", "LANG=en_US.UTF-8"}).err,
              "ombrix-code: букв в тексте: 1; нужно не меньше 2\n");
    EXPECT_EQ(run({"a"}, "", {}).err, "ombrix-code: the text has 1 letter; it needs at least 2\n");
}

TEST_F(Program, ABadRunLeavesThePageAlone)
{
    const fs::path page = dir / "p.htm";
    EXPECT_EQ(run({"--page", page.string(), "中"}).code, 2);
    EXPECT_FALSE(fs::exists(page));
    writeFile(page, "kept");
    EXPECT_EQ(run({"--page", page.string(), "--size", "0", "ab"}).code, 2);
    EXPECT_EQ(readFile(page), "kept");
    // and no half-written file beside it
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_FALSE(entry.path().filename().string().starts_with("p.htm.")) << entry.path();
}

TEST_F(Program, APageThroughALinkReplacesTheLinkedFileAndKeepsItsMode)
{
    const fs::path real = dir / "real.htm";
    const fs::path link = dir / "link.htm";
    writeFile(real, "old");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("real.htm", link);
    ASSERT_EQ(run({"--page", link.string(), "ab"}).code, 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(readFile(real).starts_with("<html>"));
    EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(Program, FailedWritesExitWithOne)
{
    const Outcome full = run({"ab"}, "", {"LANG=C.UTF-8"}, "/dev/full");
    EXPECT_EQ(full.code, 1);
    EXPECT_EQ(full.err, "ombrix-code: cannot write standard output: No space left on device\n");

    const fs::path missing = dir / "no such folder" / "p.htm";
    const Outcome page = run({"--page", missing.string(), "ab"});
    EXPECT_EQ(page.code, 1);
    EXPECT_EQ(page.err, "ombrix-code: cannot write '" + missing.string() + "': No such file or directory\n");
}

TEST_F(Program, HelpAndVersion)
{
    const Outcome version = run({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "ombrix-code " OMBRIX_VERSION "\n");
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: ombrix-code [OPTION]... [TEXT]\n")) << help.out;
    EXPECT_TRUE(run({"-h"}, "", {"LANG=ru_RU.UTF-8"}).out.starts_with("Использование: ombrix-code")) << help.out;
}
