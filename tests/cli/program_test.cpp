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
#include <set>
#include <signal.h>
#include <sstream>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ombrix;
namespace fs = std::filesystem;

namespace {

// Runs the built program as a child process and compares its standard output, error line, exit
// status and written pages with what the core functions make of the same settings. The core works
// on Windows-1251 bytes, so this helper and cp1251 convert between those and the UTF-8 used on the
// command line. Program::run starts the child, waits for it and collects an Outcome; tests that
// need the child while it is still running call start and wait for it themselves. Each test gets
// its own temporary folder, which holds the child's input, output and errors and is also where
// leftover files are looked for.
std::string utf8(std::string_view cp1251)
{
    QStringDecoder decoder("windows-1251");
    return QString(decoder.decode(QByteArrayView(cp1251.data(), static_cast<qsizetype>(cp1251.size())))).toUtf8().toStdString();
}

// Windows-1251 has one byte per letter, so tests also use the size of this result as the letter
// count. Pass only text the code page can hold, since other characters would not survive the
// conversion.
std::string cp1251(std::string_view utf8Text)
{
    QStringEncoder encoder("windows-1251");
    return QByteArray(encoder.encode(QString::fromUtf8(utf8Text.data(), static_cast<qsizetype>(utf8Text.size())))).toStdString();
}

RampSettings twoColours(TColor start, TColor end)
{
    // The remaining fields, among them the fourth one that threeColours sets to true, keep their
    // defaults.
    RampSettings r;
    r.start = start;
    r.end = end;
    return r;
}

RampSettings threeColours(TColor start, TColor middle, TColor end, int position, int maximum)
{
    // The values go in by position, so the order of RampSettings' fields matters. Position counts
    // letters from 1 and maximum is the number of letters: the middle colour on the second letter
    // of Ёлка is 2 and 4.
    return RampSettings{start, middle, end, true, position, maximum};
}

// Returns bare generator output, still in Windows-1251 and without the styles that clipboardText
// adds. Callers decode it with utf8 unless the program was asked for Windows-1251 or writes a
// page.
std::string codeFor(const RampSettings& ramp, std::string_view utf8Text, const CodeType& type)
{
    const std::string text = cp1251(utf8Text);
    return generateCode(GeneratorInput{ramp, text}, type.colorFmt);
}

// What the window's copy puts on the clipboard, as the clipboard gives it out: UTF-8.
std::string copyOf(const RampSettings& ramp, std::string_view utf8Text, const CodeType& type = htmlCodeType,
                   Styles styles = {})
{
    // Decoding comes last because clipboardText takes and returns Windows-1251 bytes.
    return utf8(clipboardText(codeFor(ramp, utf8Text, type), styles, type));
}

// Binary mode keeps line ends as they were written. A file that does not exist reads as an empty
// string, so a test that needs the file to be there has to look for content or check its name.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const fs::path& path, std::string_view bytes)
{
    // The temporary stream replaces older content and is closed at the end of this statement, so a
    // child started next finds all the bytes.
    std::ofstream(path, std::ios::binary) << bytes;
}

struct Outcome {
    // Stays -1 when a signal ended the program, which no real exit status can be mistaken for.
    int code = -1;
    // Empty as well when run was given a path for standard output, since that path is not read
    // back.
    std::string out;
    std::string err;
};

class Program : public testing::Test {
protected:
    void SetUp() override
    {
        const char* tmp = std::getenv("TMPDIR");
        // mkdtemp needs the six X at the end and writes the chosen letters over them in this same
        // string, which then names the folder. An empty TMPDIR is treated like an unset one.
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/ombrix-code-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    // Links are removed themselves, not what they point to, so the tests may leave dangling and
    // circular ones behind.
    void TearDown() override { fs::remove_all(dir); }

    // Starts the program with `input` on standard input, `out` as its standard output and
    // `env` as its whole environment; the three ending signals and SIGPIPE as the program
    // would find them in a terminal, SIGPIPE ignored when `ignorePipe`.
    pid_t start(const std::vector<std::string>& args, std::string_view input, const std::vector<std::string>& env,
                int out, bool ignorePipe = false)
    {
        // The input goes through a file and not a pipe, so the test never blocks while feeding a
        // large text and needs no second thread.
        writeFile(dir / "in", input);
        // Built before the fork, so that the child only has to use the string.
        const std::string err = (dir / "err").string();
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int in = ::open((dir / "in").c_str(), O_RDONLY);
            const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            // The copies made by dup2 stay open across execve even though `out` itself is opened
            // close-on-exec. A failed step in the child ends with 127, a status no test expects,
            // and _exit keeps the child from running the test process's own exit handlers.
            if (in < 0 || e < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(e, 2) < 0)
                ::_exit(127);
            // Set in the child, so the test process keeps its own limit; the soft and the hard
            // limit are equal.
            const rlimit space{addressSpace, addressSpace};
            if (addressSpace != 0 && ::setrlimit(RLIMIT_AS, &space) != 0)
                ::_exit(127);
            // An ignored signal stays ignored across execve. Without this reset a test run started
            // with SIGHUP ignored, for instance, would hand that on to the program.
            for (const int s : {SIGTERM, SIGINT, SIGHUP, SIGPIPE})
                ::signal(s, SIG_DFL);
            // Has to follow the loop, which would otherwise set SIGPIPE back to its default.
            if (ignorePipe)
                ::signal(SIGPIPE, SIG_IGN);
            // execve takes pointers to non-const characters but does not change them; the strings
            // belong to the caller and are still alive at the call.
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
        // The caller must wait for this process and close its own copy of `out`.
        return pid;
    }

    // Runs the program to its end; its output goes to `stdoutPath` when given.
    Outcome run(const std::vector<std::string>& args, std::string_view input = {},
                const std::vector<std::string>& env = {"LANG=C.UTF-8"}, const char* stdoutPath = nullptr)
    {
        const std::string out = stdoutPath ? stdoutPath : (dir / "out").string();
        // Close-on-exec leaves the child only the copy on descriptor 1. Truncating matters because
        // several runs in one test share the same file.
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        EXPECT_GE(o, 0) << out;
        const pid_t pid = start(args, input, env, o);
        ::close(o);
        int status = 0;
        ::waitpid(pid, &status, 0);
        Outcome outcome;
        // WEXITSTATUS means something only after a normal exit.
        outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // A given path may be a device such as /dev/full, where reading would never come to an
        // end.
        outcome.out = stdoutPath ? std::string() : readFile(out);
        // The child truncates this file at its start, so it holds the messages of this run alone.
        outcome.err = readFile(dir / "err");
        return outcome;
    }

    // The names in the test's folder but its own three files.
    std::set<std::string> namesBesideTheRun() const
    {
        std::set<std::string> names;
        // The iterator also lists names that begin with a dot, so hidden working files of the
        // program are seen.
        for (const auto& entry : fs::directory_iterator(dir))
            names.insert(entry.path().filename().string());
        // Erasing a name that is not there does nothing, so it does not matter which of the three
        // files exist.
        for (const char* own : {"in", "out", "err"})
            names.erase(own);
        return names;
    }

    // Kept as a member because it needs start and the folder; two tests use it with different
    // signals.
    int signalWhileThePageIsWritten(int signal);

    fs::path dir;
    rlim_t addressSpace = 0;  // the program's limit of address space (ulimit -v), 0 for none
};

// One successful run: its arguments and input, and what it must print. The name serves to tell the
// rows apart in failure messages.
struct Good {
    std::string name;
    std::vector<std::string> args;
    std::string input;
    std::string expected;  // standard output, byte for byte
};

std::vector<Good> goodRuns()
{
    // Without colour options the ramp runs from white to black.
    const RampSettings start = twoColours(clWhite, clBlack);
    const TColor red = rgb(255, 0, 0), green = rgb(0, 255, 0), blue = rgb(0, 0, 255);
    // The expected bytes come from the core, not from typed-out literals. Without --at the middle
    // colour sits on letter (n - 1) / 2 + 1, rounded down: 2 of 4 for Ёлка. With --at alone the
    // middle colour is grey. One line end is dropped from standard input, so "ab \r\n" keeps its
    // space, and a byte order mark is not a letter. CodeBoxLines expects the generator's output as
    // it is, without clipboardText.
    return {
        {"TextArgument", {"Привет"}, "", copyOf(start, "Привет")},
        {"StandardInputWithoutItsLineEnd", {}, "Привет\n", copyOf(start, "Привет")},
        {"DashReadsStandardInput", {"-"}, "Привет", copyOf(start, "Привет")},
        {"OnlyOneLineEndIsDropped", {}, "ab \r\n", copyOf(start, "ab ")},
        {"AByteOrderMarkIsNoLetter", {}, "\xEF\xBB\xBFПривет\n", copyOf(start, "Привет")},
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
        {"RgbSpaceIsTheWindows", {"--space", "rgb", "--format", "html", "Привет"}, "", copyOf(start, "Привет")},
    };
}

} // namespace

TEST_F(Program, WritesWhatTheWindowCopiesOrShows)
{
    for (const Good& g : goodRuns()) {
        // All rows share one folder, which works because each run overwrites the input, output and
        // error files.
        const Outcome o = run(g.args, g.input);
        EXPECT_EQ(o.code, 0) << g.name;
        EXPECT_EQ(o.err, "") << g.name;
        EXPECT_EQ(o.out, g.expected) << g.name;
    }
}

// Each format's own documented form, its letters in exact stop colours: with three stops over
// three letters (or two over two) every letter sits on a stop.
TEST_F(Program, EachFormatWritesItsDocumentedForm)
{
    // With as many stops as letters each letter shows a pure stop colour, so the expected strings
    // can be written out without any interpolation.
    const std::string three = "FF0000,00FF00,0000FF", two = "FF0000,0000FF";
    // In "a b" the space counts as a letter but gets no code, so the green of the second stop
    // never appears. Each line starts the ramp again, which makes c red like a; with --continuous
    // the four stops spread over both lines and the break takes none of them. In the template %%
    // gives one percent sign. The thumb with its skin tone and the e with its accent are two code
    // points each but one letter, so two colours are enough.
    const std::vector<Good> table{
        // MiniMessage: a colour tag per letter, its style tags, "<" and "\" escaped by "\"
        {"MiniMessageEscapes", {"--format", "minimessage", "--stops", three, "a<\\"}, "",
         "<#FF0000>a<#00FF00>\\<<#0000FF>\\\\"},
        {"MiniMessageStyles", {"--format", "minimessage", "--stops", two, "--bold", "--italic", "--underline", "--strikethrough", "ab"},
         "", "<b><i><u><st><#FF0000>a<#0000FF>b"},
        // the legacy codes: a colour code resets the styles, so they follow every colour code
        {"AmpersandBareSpace", {"--format", "ampersand", "--stops", three, "a b"}, "", "&#FF0000a &#0000FFb"},
        {"AmpersandStyles", {"--format", "ampersand", "--stops", two, "--bold", "--underline", "ab"}, "",
         "&#FF0000&l&na&#0000FF&l&nb"},
        {"Bukkit", {"--format", "bukkit", "--stops", three, "abc"}, "",
         "&x&F&F&0&0&0&0a&x&0&0&F&F&0&0b&x&0&0&0&0&F&Fc"},
        {"SectionStyles", {"--format", "section", "--stops", two, "--italic", "--strikethrough", "ab"}, "",
         "§x§F§F§0§0§0§0§o§ma§x§0§0§0§0§F§F§o§mb"},
        // every line runs the whole ramp, its break written as it came, in no colour
        {"SectionLines", {"--format", "section", "--stops", two}, "ab\r\ncd\n",
         "§x§F§F§0§0§0§0a§x§0§0§0§0§F§Fb\r\n§x§F§F§0§0§0§0c§x§0§0§0§0§F§Fd"},
        {"AmpersandContinuous", {"--format", "ampersand", "--continuous", "--stops", "FF0000,00FF00,0000FF,FFFFFF", "ab\ncd"},
         "", "&#FF0000a&#00FF00b\n&#0000FFc&#FFFFFFd"},
        {"OwnTemplate", {"--template", "%%%2.2x%2.2x%2.2x%s", "--stops", two, "ab"}, "", "%FF0000a%0000FFb"},
        // whole graphemes in the window's two formats, in UTF-8
        {"HtmlEmojiWithModifierAndAccent", {"--stops", two, "👍🏽e\u0301"}, "",
         "<font color=\"#FF0000\">👍🏽</font><font color=\"#0000FF\">e\u0301</font>"},
        {"BBCodeFlagAndHangul", {"--bbcode", "--from", "FF0000", "--to", "0000FF", "🇷🇺한"}, "",
         "[color=#FF0000]🇷🇺[/color][color=#0000FF]한[/color]"},
    };
    for (const Good& g : table) {
        const Outcome o = run(g.args, g.input);
        EXPECT_EQ(o.code, 0) << g.name << ": " << o.err;
        EXPECT_EQ(o.out, g.expected) << g.name;
    }
}

// --stops A,B writes the window's --from A --to B, and --stops A,M@P,B its --middle M --at P,
// for every P; the window's generator makes the expected bytes, the core's stops the output.
TEST_F(Program, StopsWriteTheWindowsTwoAndThreeColourBytes)
{
    const std::string text = "Съешь же ещё этих мягких булок";
    // The text is 30 letters long; its UTF-8 size would be nearly twice that, because each
    // Cyrillic letter takes two bytes there.
    const int length = static_cast<int>(cp1251(text).size());
    // The same colours as in the --stops strings below, written as numbers; the two must be
    // changed together.
    const TColor start = rgb(0xFF, 0x03, 0x80), middle = rgb(0x0A, 0xAB, 0xFF), end = rgb(0x00, 0xFA, 0x81);
    EXPECT_EQ(run({"--stops", "FF0380,00FA81", text}).out, copyOf(twoColours(start, end), text));
    // Both ends are included: on letter 1 or on the last one, one half of the ramp has no length.
    for (int at = 1; at <= length; ++at) {
        const Outcome o = run({"--stops", "FF0380,0AABFF@" + std::to_string(at) + ",00FA81", "--bbcode", text});
        EXPECT_EQ(o.out, copyOf(threeColours(start, middle, end, at, length), text, bbCodeType)) << at;
    }
    // Here the output is compared undecoded, since both sides are already Windows-1251.
    const Outcome cp = run({"--stops", "FF0380,00FA81", "--encoding", "windows-1251", "--lines", text});
    EXPECT_EQ(cp.out, codeFor(twoColours(start, end), text, htmlCodeType));
}

TEST_F(Program, ALongTextFromStandardInput)
{
    std::string text;
    // The limit counts UTF-8 bytes. The sentence brings in &, <, quotes, № and €, all of which
    // Windows-1251 can hold.
    while (text.size() < 300000)
        text += "Съешь же ещё этих мягких французских булок, да выпей чаю & «№ 5» <€> ";
    // The added line end is dropped by the program, so the expected code is made from the text
    // without it.
    const Outcome o = run({"--middle", "ff8000", "--underline"}, text + "\n");
    const std::size_t letters = cp1251(text).size();
    // The default place of the middle colour, computed with integer division: 5 letters give 3 and
    // 4 letters give 2.
    const int position = static_cast<int>((letters - 1) / 2 + 1);
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.out, copyOf(threeColours(clWhite, rgb(255, 128, 0), clBlack, position, static_cast<int>(letters)), text,
                            htmlCodeType, {false, false, true}));
}

TEST_F(Program, WritesThePageAsTheWindowWritesIt)
{
    // A Cyrillic name checks that the path is used as the bytes given, without being converted to
    // the page's encoding.
    const fs::path page = dir / "страница.htm";
    const Outcome o = run({"--page", page.string(), "--background", "0AAB00", "--font", "Arial", "--size", "20", "--bold",
                           "--italic", "--space", "rgb", "Текст"});
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.out, "");
    PageSettings settings;
    settings.background = rgb(0x0A, 0xAB, 0x00);
    settings.fontName = "Arial";
    settings.fontPoints = 20;
    settings.styles = {true, true, false};
    // The page is compared without utf8, because the file itself is written in Windows-1251.
    EXPECT_EQ(readFile(page), previewPage(settings, codeFor(twoColours(clWhite, clBlack), "Текст", htmlCodeType)));

    // The page exists this time, so the run has to replace it completely, whatever its length was.
    writeFile(page, "an older page");
    const Outcome picture = run({"--page", page.string(), "--picture", "/фон/a b.jpg", "--bbcode", "Текст"});
    EXPECT_EQ(picture.code, 0) << picture.err;
    PageSettings pictureSettings;
    pictureSettings.pictureMode = true;
    // Page settings go to the core in Windows-1251, so the UTF-8 path from the command line is
    // converted as well.
    pictureSettings.picture = cp1251("/фон/a b.jpg");
    // The font that a page gets when --font is not given; the other fields left alone rely on
    // PageSettings' defaults.
    pictureSettings.fontName = "Times New Roman";
    EXPECT_EQ(readFile(page), previewPage(pictureSettings, codeFor(twoColours(clWhite, clBlack), "Текст", bbCodeType)));
    EXPECT_EQ(namesBesideTheRun(), std::set<std::string>{page.filename().string()});  // the older page is gone
}

TEST_F(Program, BadInputWritesOneLineAndNothingElse)
{
    // One refused run. The expected line is kept without the program's name and the line end,
    // which the loop adds.
    struct Bad {
        std::vector<std::string> args;
        std::string input;
        std::string lang;
        std::string line;
    };
    const std::vector<Bad> table{
        {{"--encoding", "windows-1251", "中文"}, "", "C.UTF-8", "character 1 of the text, U+4E2D '中', is not in the Windows-1251 code page"},
        {{"--encoding=cp1251", "Ой中"}, "", "ru_RU.UTF-8", "символа 3 текста, U+4E2D «中», нет в кодовой странице Windows-1251"},
        {{"--page", "p.htm", "中文"}, "", "C.UTF-8", "character 1 of the text, U+4E2D '中', is not in the Windows-1251 code page"},
        {{"中\n文"}, "", "C.UTF-8", "character 2 of the text is a line break, which the format 'html' cannot hold"},
        // a letter of several characters: the place is counted in characters
        {{"--format", "span", "👨‍👩‍👧\tb"}, "", "C.UTF-8", "character 6 of the text is a control character, U+0009"},
        {{"--format", "span", "e\u0301\u0085"}, "", "ru_RU.UTF-8", "символ 3 текста — управляющий символ, U+0085"},
        {{"--format", "ansi", "a"}, "", "C.UTF-8", "the text has 1 letter; it needs at least 2"},
        {{"--format", "xml", "ab"}, "", "C.UTF-8",
         "'--format' takes html, bbcode, span, minimessage, ampersand, bukkit, section, ansi or json, not 'xml'"},
        {{"--space", "hsv", "ab"}, "", "ru_RU.UTF-8", "«--space» принимает rgb, oklab или oklch, а не «hsv»"},
        {{"--stops", "FF0000,00FF00", "--from", "000000", "ab"}, "", "C.UTF-8", "'--from' cannot go with '--stops'"},
        {{"--stops", "FF0000,#00FF00,red", "ab"}, "", "C.UTF-8",
         "'--stops' takes colours as COLOUR or COLOUR@LETTER, separated by commas, and item 3, 'red', is neither"},
        {{"--stops", "FF0000", "ab"}, "", "C.UTF-8", "'--stops' takes at least 2 colours, not 'FF0000'"},
        {{"--format", "ansi", "--stops", "FF0000,00FF00@5", "abc\nabcdef"}, "", "C.UTF-8",
         "stop 2 of '--stops' is on letter 5, and line 1 has 3 letters"},
        {{"--format", "span", "--at", "x", "abc"}, "", "C.UTF-8", "'--at' takes a letter number, 1 or more, not 'x'"},
        {{"--format", "span", "--at", "9", "abc"}, "", "C.UTF-8",
         "'--at' takes a letter number from 1 to 3, the text's length, not '9'"},
        {{"--format", "span", "--lines", "ab"}, "", "C.UTF-8", "'--lines' cannot go with '--format span'"},
        {{"--format", "json", "--encoding", "Windows-1251", "ab"}, "", "C.UTF-8",
         "'--encoding windows-1251' cannot go with '--format json'"},
        {{"--strikethrough", "ab"}, "", "C.UTF-8", "'--strikethrough' has no form in the format 'html'"},
        {{"--bbcode", "--strikethrough", "ab"}, "", "ru_RU.UTF-8", "у «--strikethrough» нет записи в формате «bbcode»"},
        {{"--template", "[%2.2x%2.2x%2.2x]%s", "--bold", "ab"}, "", "C.UTF-8",
         "'--bold' has no form in the format 'template'"},
        {{"--bbcode", "--continuous", "ab"}, "", "C.UTF-8", "'--continuous' cannot go with '--format bbcode'"},
        {{"--page", "p.htm", "--format", "span", "ab"}, "", "C.UTF-8", "'--format' cannot go with '--page'"},
        {{"--page", "p.htm", "--space", "oklab", "ab"}, "", "C.UTF-8", "'--space' cannot go with '--page'"},
        {{"--template", "%s", "ab"}, "", "C.UTF-8",
         "'--template' takes a template with three %x fields (red, green, blue) and then %s (the letter), not '%s'"},
        {{"--template", "[%2.2x%2.2x%2.2x]%s", "--format", "span", "ab"}, "", "C.UTF-8",
         "'--template' cannot go with '--format span'"},
        {{"--frob", "ab"}, "", "C.UTF-8", "unknown option '--frob'; see 'ombrix-code --help'"},
        {{"--frob", "ab"}, "", "ru_RU.UTF-8", "неизвестный параметр «--frob»; см. «ombrix-code --help»"},
        {{"ab", "--from"}, "", "C.UTF-8", "option '--from' needs a value"},
        {{"--from", "white", "ab"}, "", "C.UTF-8", "'--from' takes a colour as #RRGGBB or RRGGBB, not 'white'"},
        {{"--at", "9", "abcd"}, "", "C.UTF-8", "'--at' takes a letter number from 1 to 4, the text's length, not '9'"},
        {{"--middle", "fff000", "ab"}, "", "C.UTF-8", "three colours need a text of at least 3 letters; it has 2"},
        {{"a"}, "", "C.UTF-8", "the text has 1 letter; it needs at least 2"},
        {{}, "", "C.UTF-8", "the text has 0 letters; it needs at least 2"},
        {{}, "a\tb\n", "C.UTF-8", "character 2 of the text is a control character, U+0009"},
        // Three colours on two letters, as the window refuses them, whichever way they are given.
        {{"--middle", "238DE9", "--", "—Ь"}, "", "C.UTF-8", "three colours need a text of at least 3 letters; it has 2"},
        {{"--format", "span", "--stops", "FF0000,00FF00,0000FF", "ab"}, "", "C.UTF-8",
         "3 colours of '--stops' need a text of at least 3 letters; it has 2"},
        {{"--format", "json", "--stops", "FF0000,00FF00,0000FF", "ab"}, "", "ru_RU.UTF-8",
         "для 3 цветов «--stops» нужно не меньше 3 букв; букв в тексте: 2"},
        // A § would start a code in every Minecraft format.
        {{"--format", "section", "a§b"}, "", "C.UTF-8",
         "character 2 of the text is '§', which Minecraft reads as the start of a code; the format 'section' cannot hold it"},
        {{"--format", "minimessage", "ab §"}, "", "ru_RU.UTF-8",
         "символ 4 текста — «§», с которого в Minecraft начинается код; в формате «minimessage» его быть не может"},
        {{}, "two\nlines\n", "C.UTF-8", "character 4 of the text is a line break, which the format 'html' cannot hold"},
        {{"--bbcode", "--page", "p.htm"}, "ab\rc", "C.UTF-8",
         "character 3 of the text is a line break, which the format 'bbcode' cannot hold"},
        // a C1 control character is named as one, whatever the output's encoding, and never shown raw
        {{"--page", "p.htm"}, "a\u009Bb", "C.UTF-8", "character 2 of the text is a control character, U+009B"},
        {{"--encoding", "cp1251"}, "a\u009Bb", "C.UTF-8", "character 2 of the text is a control character, U+009B"},
        {{}, "a\u009Bb", "C.UTF-8", "character 2 of the text is a control character, U+009B"},
        // standard error stays UTF-8: what is not UTF-8 in a value is shown by its byte codes
        {{"--from", "\xFF\u009B", "ab"}, "", "C.UTF-8",
         "'--from' takes a colour as #RRGGBB or RRGGBB, not '\\xFF\\xC2\\x9B'"},
        {{}, "ab\xFF\xFE", "C.UTF-8", "the text is not valid UTF-8 (byte 3)"},
        {{"--encoding", "latin1", "ab"}, "", "C.UTF-8", "'--encoding' takes utf-8 or windows-1251, not 'latin1'"},
        {{"--lines", "--page", "p", "ab"}, "", "C.UTF-8", "'--lines' cannot go with '--page'"},
        {{"--font", "Arial", "ab"}, "", "C.UTF-8", "'--font' works only with '--page'"},
        {{"Hello", "world"}, "", "C.UTF-8", "one text only, and 'world' would be a second; put the text in quotes"},
    };
    for (const Bad& b : table) {
        // LANG is the child's only variable, so the language does not depend on the machine that
        // runs the tests.
        const Outcome o = run(b.args, b.input, {"LANG=" + b.lang});
        EXPECT_EQ(o.code, 2) << b.line;
        EXPECT_EQ(o.out, "") << b.line;
        EXPECT_EQ(o.err, "ombrix-code: " + b.line + "\n");
    }
}

TEST_F(Program, LocaleVariablesChooseTheLanguageInTheirOrder)
{
    // LC_ALL beats LANG here, and LC_MESSAGES beats it in the next run. With no variable at all
    // the messages are English.
    EXPECT_EQ(run({"a"}, "", {"LC_ALL=C", "LANG=ru_RU.UTF-8"}).err, "ombrix-code: the text has 1 letter; it needs at least 2\n");
    EXPECT_EQ(run({"a"}, "", {"LC_MESSAGES=ru_RU.UTF-8", "LANG=en_US.UTF-8"}).err,
              "ombrix-code: букв в тексте: 1; нужно не меньше 2\n");
    EXPECT_EQ(run({"a"}, "", {}).err, "ombrix-code: the text has 1 letter; it needs at least 2\n");
}

TEST_F(Program, ABadRunLeavesThePageAlone)
{
    const fs::path page = dir / "p.htm";
    // The first run has no page to start with, the second an existing one; a refused run must
    // neither create the first nor touch the second.
    EXPECT_EQ(run({"--page", page.string(), "中"}).code, 2);
    EXPECT_FALSE(fs::exists(page));
    writeFile(page, "kept");
    EXPECT_EQ(run({"--page", page.string(), "--size", "0", "ab"}).code, 2);
    EXPECT_EQ(readFile(page), "kept");
    // and no half-written file beside it
    EXPECT_EQ(namesBesideTheRun(), std::set<std::string>{"p.htm"});
}

TEST_F(Program, APageThroughALinkReplacesTheLinkedFileAndKeepsItsMode)
{
    const fs::path real = dir / "real.htm";
    const fs::path link = dir / "link.htm";
    writeFile(real, "old");
    // The mode is set explicitly because a newly created file gets one that depends on the umask;
    // this way a mode that was not carried over is noticed.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("real.htm", link);
    ASSERT_EQ(run({"--page", link.string(), "ab"}).code, 0);
    // Putting a new file in place under the link's own name would have turned the link into a
    // plain file and left real.htm with its old content.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(readFile(real).starts_with("<html>"));
    // fs::status follows links and is asked about the target itself, so this is the mode of the
    // file that now holds the page.
    EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(Program, APageThroughADanglingLinkWritesTheFileTheLinkNames)
{
    fs::create_directory(dir / "sub");
    fs::create_symlink("sub/new.htm", dir / "link.htm");   // relative to the link's folder
    fs::create_symlink(dir / "link.htm", dir / "chain.htm");  // a link to that link
    // The second name has to be followed through two links, one with an absolute target and one
    // with a relative one.
    for (const char* name : {"link.htm", "chain.htm"}) {
        // Makes the links dangle again in the second round; in the first there is nothing to
        // remove.
        fs::remove(dir / "sub" / "new.htm");
        const Outcome o = run({"--page", (dir / name).string(), "ab"});
        ASSERT_EQ(o.code, 0) << name << o.err;
        EXPECT_TRUE(fs::is_symlink(dir / "link.htm")) << name;
        EXPECT_TRUE(fs::is_symlink(dir / "chain.htm")) << name;
        EXPECT_TRUE(readFile(dir / "sub" / "new.htm").starts_with("<html>")) << name;
    }
    // A link to itself can never be resolved, so this must end in the system's error and exit
    // status 1, not in an endless search.
    fs::create_symlink("loop.htm", dir / "loop.htm");
    const Outcome loop = run({"--page", (dir / "loop.htm").string(), "ab"});
    EXPECT_EQ(loop.code, 1);
    EXPECT_EQ(loop.err, "ombrix-code: cannot write '" + (dir / "loop.htm").string() +
                            "': Too many levels of symbolic links\n");
}

TEST_F(Program, PageNamesUpToTheLongestTheFolderTakes)
{
    // 255 bytes is the longest name on the usual Linux file systems. A working file named by
    // adding to the page's own name would not fit at these lengths, though the page itself does.
    for (const std::size_t length : {249u, 250u, 254u, 255u}) {
        // The four characters of .htm are taken off first, so the whole name has exactly the
        // wanted length.
        const fs::path page = dir / (std::string(length - 4, 'p') + ".htm");
        const Outcome o = run({"--page", page.string(), "ab"});
        EXPECT_EQ(o.code, 0) << length << ": " << o.err;
        EXPECT_TRUE(readFile(page).starts_with("<html>")) << length;
        EXPECT_EQ(namesBesideTheRun(), std::set<std::string>{page.filename().string()}) << length;
        // Without this the next round would find two names and fail its comparison.
        fs::remove(page);
    }
}

// Starts a page of a large text and sends `signal` as soon as a file appears beside the
// test's own; returns the program's wait status.
int Program::signalWhileThePageIsWritten(int signal)
{
    std::string text;
    // The text is made this large so that the write lasts long enough for the signal to arrive
    // before the page is finished.
    while (text.size() < 3000000)
        text += "Съешь же ещё этих мягких французских булок ";
    const int watch = ::inotify_init1(IN_CLOEXEC);
    EXPECT_GE(watch, 0);
    // The watch has to be in place before the program starts, or the creation of its file could be
    // missed.
    EXPECT_GE(::inotify_add_watch(watch, dir.c_str(), IN_CREATE), 0);
    // Standard output goes to /dev/null, so no file called out appears in the folder to be taken
    // for the program's own.
    const int out = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t pid = start({"--page", (dir / "big.htm").string()}, text, {"LANG=C.UTF-8"}, out);
    ::close(out);
    // The bytes are read through inotify_event pointers, so the buffer needs that type's
    // alignment.
    alignas(inotify_event) char events[4096];
    for (bool sent = false; !sent;) {
        // Waits until something is created in the folder; one read may return several events.
        const ssize_t got = ::read(watch, events, sizeof events);
        if (got <= 0) {
            ADD_FAILURE() << "no file appeared";
            ::kill(pid, SIGKILL);
            break;
        }
        // Events differ in length: each is a fixed header followed by len bytes for the name, and
        // the step has to add both to reach the next one.
        for (char* at = events; at < events + got; at += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(at)->len) {
            // The name ends at its first zero byte, so the padding counted in len does not become
            // part of the view.
            const std::string_view name = reinterpret_cast<inotify_event*>(at)->name;
            // The input file and the error file are made by the test's own start and come first;
            // the next new name is the program's. Only one signal is sent even if more events
            // follow.
            if (!sent && name != "in" && name != "err") {
                ::kill(pid, signal);
                sent = true;
            }
        }
    }
    ::close(watch);
    // After the wait the program can change nothing more, so the caller may look at the folder at
    // once.
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

// A signal that comes while a large page is written ends the program as the signal does,
// and leaves neither the page nor the file it was being written into.
TEST_F(Program, AnEndingSignalInTheMiddleOfAPageLeavesNoFileBehind)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        const int status = signalWhileThePageIsWritten(signal);
        // The program must really die by the signal, so that a shell sees the interruption; an
        // ordinary exit, whatever its status, does not pass.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal << ": status " << status;
        // An empty set covers both the page and the working file, and it also leaves the folder
        // ready for the next signal.
        EXPECT_EQ(namesBesideTheRun(), std::set<std::string>{}) << signal;
        EXPECT_EQ(readFile(dir / "err"), "") << signal;
    }
}

// SIGKILL leaves the new file; the next page written in the folder removes it, and nothing that
// is not such a file of a dead run: not one a living run holds, a link, a folder, another name.
TEST_F(Program, TheNextPageRemovesTheFileOfAKilledRunAndNothingElse)
{
    const int status = signalWhileThePageIsWritten(SIGKILL);
    // SIGKILL cannot be caught, so no clean-up runs. Had the program finished first, there would
    // be no leftover to test with, hence the fatal checks.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    const std::set<std::string> left = namesBesideTheRun();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(left.begin()->starts_with(".ombrix-")) << *left.begin();

    // Like the link, the folder and the other user's file, this name has six characters after
    // .ombrix-, so the name alone does not protect it.
    const int held = ::open((dir / ".ombrix-Held00").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);  // as a living run holds its file
    // The target exists, so a check that followed the link would see an ordinary file.
    fs::create_symlink("in", dir / ".ombrix-Link00");
    fs::create_directory(dir / ".ombrix-Dir000");
    // Only five characters follow the prefix here, so the name does not have the form of the
    // others.
    writeFile(dir / ".ombrix-notes", "not ours");
    std::set<std::string> kept{".ombrix-Held00", ".ombrix-Link00", ".ombrix-Dir000", ".ombrix-notes", "p.htm"};
    // Giving a file to another owner needs root, so this case is added only when the tests run as
    // root.
    if (::geteuid() == 0) {
        writeFile(dir / ".ombrix-Other0", "another user's");
        ASSERT_EQ(::chown((dir / ".ombrix-Other0").c_str(), 65534, 65534), 0);
        kept.insert(".ombrix-Other0");
    }
    const Outcome o = run({"--page", (dir / "p.htm").string(), "ab"});
    EXPECT_EQ(o.code, 0) << o.err;
    // The killed run's file is not in this set, so it has to be gone, while p.htm shows that the
    // page was written.
    EXPECT_EQ(namesBesideTheRun(), kept);

    ::close(held);  // the holder has ended: its file is left now
    // Closing the descriptor released the lock, so this run may now remove the file that the
    // previous one had to spare.
    EXPECT_EQ(run({"--page", (dir / "p.htm").string(), "ab"}).code, 0);
    kept.erase(".ombrix-Held00");
    EXPECT_EQ(namesBesideTheRun(), kept);
}

// A reader that goes before the end: SIGPIPE ends the program without a word, or, where
// SIGPIPE is ignored, it exits with 1, also without a word.
TEST_F(Program, AReaderThatGoesEarlyEndsItQuietly)
{
    std::string text;
    // The output is far larger than a pipe can hold, so the program is still writing when the
    // reader goes away.
    while (text.size() < 1000000)
        text += "Пример текста ";
    for (const bool ignored : {false, true}) {
        int pipe[2];
        // Close-on-exec matters here: if the program kept a copy of the read end, the pipe would
        // still have a reader and writing would never fail.
        ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
        const pid_t pid = start({}, text, {"LANG=C.UTF-8"}, pipe[1], ignored);
        ::close(pipe[1]);
        char first[10];
        // The first bytes show that the program has begun its output, so the pipe is closed during
        // writing and not before it.
        EXPECT_EQ(::read(pipe[0], first, sizeof first), static_cast<ssize_t>(sizeof first));
        ::close(pipe[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // With SIGPIPE ignored the write returns an error instead, and the program has to turn
        // that into status 1 itself.
        if (ignored)
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
        else
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << "status " << status;
        EXPECT_EQ(readFile(dir / "err"), "") << ignored;
    }
}

TEST_F(Program, FailedWritesExitWithOne)
{
    // Each write to /dev/full fails for lack of space, so even this very short output must be
    // noticed as lost.
    const Outcome full = run({"ab"}, "", {"LANG=C.UTF-8"}, "/dev/full");
    EXPECT_EQ(full.code, 1);
    EXPECT_EQ(full.err, "ombrix-code: cannot write standard output: No space left on device\n");

    // A missing folder is reported, not created.
    const fs::path missing = dir / "no such folder" / "p.htm";
    const Outcome page = run({"--page", missing.string(), "ab"});
    EXPECT_EQ(page.code, 1);
    EXPECT_EQ(page.err, "ombrix-code: cannot write '" + missing.string() + "': No such file or directory\n");

    // a device is written directly, not replaced
    const Outcome device = run({"--page", "/dev/full", "ab"});
    EXPECT_EQ(device.code, 1);
    EXPECT_EQ(device.err, "ombrix-code: cannot write '/dev/full': No space left on device\n");
}

// Out of memory: one line, exit 1, and nothing written, neither output nor page.
TEST_F(Program, NotEnoughMemoryEndsWithOneLineAndWritesNothing)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves far more address space than the limit";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    // GCC defines a macro for the sanitizer, while Clang answers through __has_feature. That test
    // stands in an inner #if because a compiler without it could not parse the call.
    GTEST_SKIP() << "the address sanitizer reserves far more address space than the limit";
#endif
#endif
    // start applies this limit to each child from here on. It is a member of the fixture, and each
    // test gets a new fixture, so later tests run without it.
    addressSpace = 100u << 20;  // the program starts in some 40 MiB; a 70 MB text needs more than 60 more
    const std::string text(70'000'000, 'a');
    const fs::path page = dir / "p.htm";
    // The same text is sent once to standard output and once to a page; the two runs are told
    // apart in failures by their number of arguments, 0 and 2.
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"--page", page.string()}}) {
        const Outcome o = run(args, text);
        EXPECT_EQ(o.code, 1) << args.size();
        EXPECT_EQ(o.err, "ombrix-code: not enough memory for the text\n");
        EXPECT_EQ(o.out, "");
    }
    // The failed page run must leave neither p.htm nor a working file.
    EXPECT_EQ(namesBesideTheRun(), std::set<std::string>{});
    EXPECT_EQ(run({"ab"}).out, copyOf(twoColours(clWhite, clBlack), "ab"));  // a short text fits in the limit
}

TEST_F(Program, HelpAndVersion)
{
    // No text is given here and in the help runs. Without such an option an empty input is refused
    // with status 2, so these options have to be answered before any text is read or checked.
    const Outcome version = run({"--version"});
    EXPECT_EQ(version.code, 0);
    // The version is joined to the expected line at compile time, so OMBRIX_VERSION has to be a
    // string literal.
    EXPECT_EQ(version.out, "ombrix-code " OMBRIX_VERSION "\n");
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: ombrix-code [OPTION]... [TEXT]\n")) << help.out;
    // The help follows the locale just as the error lines do.
    EXPECT_TRUE(run({"-h"}, "", {"LANG=ru_RU.UTF-8"}).out.starts_with("Использование: ombrix-code")) << help.out;
}
