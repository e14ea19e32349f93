// SPDX-License-Identifier: MIT
#include "cli/messages.h"

#include <gtest/gtest.h>

using namespace ombrix::cli;

// Compares the command line's messages byte for byte, in English and in Russian. Each Failure is
// filled in by hand and given to errorLine, so no argument is parsed and no process is started.
// The remaining checks cover messageLanguage, which picks the language from three locale values,
// exitCode, which turns a Failure into the process's result, and helpText. The tests share no
// state and need no order among themselves.
TEST(Messages, LanguageFollowsTheFirstLocaleVariableSet)
{
    const Language en = Language::english;
    const Language ru = Language::russian;
    EXPECT_EQ(messageLanguage(nullptr, nullptr, nullptr), en);
    EXPECT_EQ(messageLanguage(nullptr, nullptr, "ru_RU.UTF-8"), ru);
    // An empty variable counts as unset, so the third value decides here. The country does not
    // matter: ru_UA gives Russian just as ru_RU does.
    EXPECT_EQ(messageLanguage("", "", "ru_UA.UTF-8"), ru);
    EXPECT_EQ(messageLanguage(nullptr, "ru_RU.UTF-8", "en_GB.UTF-8"), ru);
    // The first variable that is set decides even when it names no real language: C.UTF-8 gives
    // English although both later values are Russian.
    EXPECT_EQ(messageLanguage("C.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8"), en);
    EXPECT_EQ(messageLanguage("ru_RU.KOI8-R", nullptr, "en_US.UTF-8"), ru);
    EXPECT_EQ(messageLanguage(nullptr, nullptr, "en_US.UTF-8"), en);
}

TEST(Messages, TheCharacterTheCodePageLacksIsNamedWithItsPlace)
{
    const Failure f{.problem = Problem::notInCodePage, .position = 3, .character = U'中'};
    EXPECT_EQ(errorLine(f, Language::english),
              "ombrix-code: letter 3 of the text, U+4E2D '中', is not in the Windows-1251 code page\n");
    EXPECT_EQ(errorLine(f, Language::russian),
              "ombrix-code: буквы 3 текста, U+4E2D «中», нет в кодовой странице Windows-1251\n");
    // With an option set, the line names that option in place of the text. A code point that needs
    // more than four hexadecimal digits is written in full, so 0x1F600 becomes U+1F600.
    const Failure font{.problem = Problem::notInCodePage, .option = "--font", .position = 1, .character = 0x1F600};
    EXPECT_EQ(errorLine(font, Language::english),
              "ombrix-code: character 1 of '--font', U+1F600 '\U0001F600', is not in the Windows-1251 code page\n");
}

TEST(Messages, ControlCharactersInValuesAreShownByTheirCodes)
{
    const Failure f{.problem = Problem::badColour, .option = "--from", .value = "ab\ncd\x1b"};
    EXPECT_EQ(errorLine(f, Language::english),
              "ombrix-code: '--from' takes a colour as #RRGGBB or RRGGBB, not 'ab\\x0Acd\\x1B'\n");
    // bytes that are no UTF-8, a C1 control character (U+009B is a terminal's escape); UTF-8 kept
    const Failure bytes{.problem = Problem::badColour, .option = "--to", .value = "\xFFё\xC2\x9B\xE2\x82"};
    // C2 9B is well-formed UTF-8 but encodes a control character, and E2 82 starts a three-byte
    // sequence that never ends, so both are shown byte by byte while ё passes unchanged.
    EXPECT_EQ(errorLine(bytes, Language::russian),
              "ombrix-code: «--to» принимает цвет вида #RRGGBB или RRGGBB, а не «\\xFFё\\xC2\\x9B\\xE2\\x82»\n");
    // The code point is padded to four digits, U+0085, while the quoted form shows the two bytes
    // of its UTF-8 encoding, C2 and 85.
    const Failure c1{.problem = Problem::notInCodePage, .option = "--font", .position = 1, .character = 0x85};
    EXPECT_EQ(errorLine(c1, Language::english),
              "ombrix-code: character 1 of '--font', U+0085 '\\xC2\\x85', is not in the Windows-1251 code page\n");
}

TEST(Messages, EveryProblemSaysOneLineInBothLanguages)
{
    // The loop needs Problem to count up from 0 without gaps and to end with outOfMemory; an
    // enumerator placed after that one would go unchecked.
    for (int p = 0; p <= static_cast<int>(Problem::outOfMemory); ++p) {
        const Failure f{.problem = static_cast<Problem>(p), .option = "--x", .value = "v", .otherOption = "--y",
                        .format = "html", .detail = "No space left on device", .item = 2, .letter = 3, .line = 1,
                        .letters = 4, .position = 2, .least = 1, .most = 5, .character = 0x4E2D};
        for (Language l : {Language::english, Language::russian}) {
            const std::string line = errorLine(f, l);
            EXPECT_TRUE(line.starts_with("ombrix-code: ")) << p;
            EXPECT_GT(line.size(), std::string_view("ombrix-code: \n").size()) << p;
            // The first line break must be the last character, which rules out both a missing one
            // and a second one inside the message.
            EXPECT_EQ(line.find('\n'), line.size() - 1) << p;
        }
        // Equal lines would mean that a message was left untranslated.
        EXPECT_NE(errorLine(f, Language::english), errorLine(f, Language::russian)) << p;
    }
}

TEST(Messages, AFileIsNamedQuotedAndAStandardStreamByItsName)
{
    // An empty file name stands for a standard stream, and the problem tells which: input for
    // cannotRead, output for the other two. The system's own text in detail is appended
    // untranslated, and readerGone leaves it out.
    const struct {
        Problem problem;
        const char* file;
        Language language;
        const char* line;
    } rows[] = {
        {Problem::cannotRead, "", Language::english, "cannot read standard input: Is a directory"},
        {Problem::cannotRead, "in.txt", Language::russian, "не удалось прочитать «in.txt»: Is a directory"},
        {Problem::cannotWrite, "", Language::russian, "не удалось записать стандартный вывод: Is a directory"},
        {Problem::cannotWrite, "a\nb", Language::english, "cannot write 'a\\x0Ab': Is a directory"},
        {Problem::readerGone, "", Language::russian, "читатель стандартного вывода ушёл"},
        {Problem::readerGone, "out.txt", Language::english, "the reader of 'out.txt' has gone"},
    };
    for (const auto& row : rows) {
        const Failure f{.problem = row.problem, .file = row.file, .detail = "Is a directory"};
        EXPECT_EQ(errorLine(f, row.language), std::string("ombrix-code: ") + row.line + "\n");
    }
}

// The catalogue's patterns may name a value twice, by its number.
TEST(Messages, AValueNamedTwiceIsFilledInBothPlaces)
{
    // The 4 in most is both the number of colours and the least number of letters, while letters,
    // 3, fills the last place.
    const Failure f{.problem = Problem::tooShortForStops, .option = "--stops", .letters = 3, .most = 4};
    EXPECT_EQ(errorLine(f, Language::english),
              "ombrix-code: 4 colours of '--stops' need a text of at least 4 letters; it has 3\n");
    EXPECT_EQ(errorLine(f, Language::russian),
              "ombrix-code: для 4 цветов «--stops» нужно не меньше 4 букв; букв в тексте: 3\n");
}

TEST(Messages, ExitCodes)
{
    // What the user typed or fed in gives 2, a failure of the run itself gives 1. The braces set
    // the problem by position, so it has to stay Failure's first member.
    EXPECT_EQ(exitCode(Failure{Problem::unknownOption}), 2);
    EXPECT_EQ(exitCode(Failure{Problem::notInCodePage}), 2);
    EXPECT_EQ(exitCode(Failure{Problem::cannotRead}), 1);
    EXPECT_EQ(exitCode(Failure{Problem::cannotWrite}), 1);
    EXPECT_EQ(exitCode(Failure{Problem::readerGone}), 1);
    EXPECT_EQ(exitCode(Failure{Problem::outOfMemory}), 1);
    EXPECT_EQ(exitCode(Failure{Problem::badStop}), 2);
}

TEST(Messages, AChoiceNamesEveryValueItTakes)
{
    // The whole list of values is part of the expected line, so a new format has to be added here
    // too.
    const Failure format{.problem = Problem::badChoice, .option = "--format", .value = "xml"};
    EXPECT_EQ(errorLine(format, Language::english),
              "ombrix-code: '--format' takes html, bbcode, span, minimessage, ampersand, bukkit, section, ansi or json, "
              "not 'xml'\n");
    const Failure space{.problem = Problem::badChoice, .option = "--space", .value = "hsl"};
    EXPECT_EQ(errorLine(space, Language::russian), "ombrix-code: «--space» принимает rgb, oklab или oklch, а не «hsl»\n");
    const Failure encoding{.problem = Problem::badChoice, .option = "--encoding", .value = "latin1"};
    EXPECT_EQ(errorLine(encoding, Language::english),
              "ombrix-code: '--encoding' takes utf-8 or windows-1251, not 'latin1'\n");
}

TEST(Messages, HelpNamesEveryOption)
{
    for (Language l : {Language::english, Language::russian}) {
        const std::string help = helpText(l);
        for (const char* option : {"--from", "--to", "--middle", "--at", "--bbcode", "--bold", "--italic", "--underline",
                                   "--lines", "--page", "--background", "--picture", "--font", "--size", "--encoding",
                                   "--help", "--version", "--format", "--template", "--strikethrough", "--stops",
                                   "--space", "--continuous"})
            EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}
