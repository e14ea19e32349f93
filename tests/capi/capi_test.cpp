// SPDX-License-Identifier: MIT
// The C interface as a C caller meets it: the bytes are the core's own, a refusal names its
// problem and where, in ombrix-code's words, and nothing bad a caller passes gets through.
#include <ombrix.h>

#include "core/gradient.h"
#include "core/gradient.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Tests the C interface by comparing it with the core and by passing it requests it must refuse. A
// Case describes one request; settingsOf turns it into C settings that borrow its memory, and
// coreBytes puts the same request to the core for the expected bytes. Refused requests are
// compared by error struct and by message in two languages. The remaining tests cover bad
// arguments, struct sizes, message cutting, a sink that stops, threads, the version and running
// out of memory.
struct Case {
    const char* name;
    std::string text;
    int markup;
    int space;
    unsigned flags;
    std::vector<ombrix_stop> stops;
    std::string templ;
};

// The settings point into the case, which must outlive them.
ombrix_settings settingsOf(const Case&&) = delete;
// The deleted overload above catches temporaries: settingsOf(Case{...}) fails to compile instead
// of leaving the stops and template pointers dangling.
ombrix_settings settingsOf(const Case& c)
{
    ombrix_settings s{};
    // The size tells the library how much of the struct the caller knows, so it must be set even
    // though the rest may stay zero.
    s.size = sizeof s;
    s.markup = c.markup;
    s.space = c.space;
    s.flags = c.flags;
    s.stops = c.stops.data();
    s.stop_count = c.stops.size();
    s.template_utf8 = c.templ.data();
    s.template_length = c.templ.size();
    return s;
}

// Zero in all but the size, which bounds what the library may write. Fields a problem doesn't use
// are later expected to be zero still.
ombrix_error emptyError()
{
    ombrix_error e{};
    e.size = sizeof e;
    return e;
}

// The same request made directly of the core, colours turned to its 0x00BBGGRR.
std::string coreBytes(const Case& c)
{
    ombrix::GradientRequest r;
    r.text = c.text;
    // The shifts leave the higher bits on: 0x112233 is passed as 0x11, 0x1122 and 0x112233, so rgb
    // has to keep just the low byte of each. A letter of 0 means the stop is not pinned, which the
    // core writes as nullopt.
    for (const ombrix_stop& s : c.stops)
        r.stops.push_back({ombrix::rgb(static_cast<int>(s.colour >> 16), static_cast<int>(s.colour >> 8),
                                       static_cast<int>(s.colour)),
                           s.letter ? std::optional<std::size_t>(s.letter) : std::nullopt});
    // The casts here and below hold only while the C constants and the core's enumerators have the
    // same numbers.
    r.markup = static_cast<ombrix::Markup>(c.markup);
    r.space = static_cast<ombrix::RampSpace>(c.space);
    r.customTemplate = c.templ;
    r.styles = {(c.flags & OMBRIX_BOLD) != 0, (c.flags & OMBRIX_ITALIC) != 0, (c.flags & OMBRIX_UNDERLINE) != 0,
                (c.flags & OMBRIX_STRIKETHROUGH) != 0};
    r.continuous = (c.flags & OMBRIX_CONTINUOUS) != 0;
    r.codeLines = (c.flags & OMBRIX_LINES) != 0;
    r.encoding = (c.flags & OMBRIX_WINDOWS_1251) ? ombrix::OutputEncoding::windows1251 : ombrix::OutputEncoding::utf8;
    // std::get throws if the core refused the request, so this serves only cases that are meant to
    // succeed.
    return std::get<std::string>(ombrix::gradientText(r));
}

std::string repeated(std::string_view piece, std::size_t times)
{
    std::string s;
    for (std::size_t i = 0; i < times; ++i)
        s += piece;
    return s;
}

// Colours are 0xRRGGBB here, unlike the core's, and the zero letters leave both stops unpinned.
const std::vector<ombrix_stop> redBlue{{0xFF0000, 0}, {0x0000FF, 0}};

class Written : public testing::TestWithParam<Case> {};

// Runs one request through both outputs, the allocated block and the sink, and holds each to the
// core's bytes.
TEST_P(Written, GivesTheCoreBytesWhetherWholeOrStreamed)
{
    const Case& c = GetParam();
    const ombrix_settings s = settingsOf(c);
    char* out = nullptr;
    std::size_t length = 1;
    ombrix_error e = emptyError();

    // ASSERT, not EXPECT: after a failure there would be no block for the next lines to read.
    ASSERT_EQ(ombrix_generate(c.text.data(), c.text.size(), &s, &out, &length, &e), OMBRIX_OK);
    const std::string whole(out, length);
    // The terminator lies outside the reported length, and it has to be checked before the block
    // is freed.
    EXPECT_EQ(out[length], '\0');
    ombrix_free(out);
    std::string streamed;
    // A lambda that captures nothing converts to a C function pointer, so the string it appends to
    // travels through the context argument. Returning 0 asks for the next piece.
    const int written = ombrix_write(
        c.text.data(), c.text.size(), &s,
        [](void* context, const char* bytes, std::size_t n) {
            static_cast<std::string*>(context)->append(bytes, n);
            return 0;
        },
        &streamed, &e);

    EXPECT_EQ(whole, coreBytes(c));
    EXPECT_EQ(written, OMBRIX_OK);
    EXPECT_EQ(streamed, whole);
    EXPECT_EQ(e.problem, OMBRIX_OK);
}

// Each row takes a different markup, and the rows together use the three colour spaces. Pins have
// to fit every line of the text: the span row pins letter 3, and its shorter line "de f" still has
// three letters. The ANSI row is 10 × 5000 = 50,000 bytes long. Names become part of the test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EachMarkupAndSetting, Written,
    testing::Values(
        Case{"html_bold_italic", "Привет, мир", OMBRIX_HTML, OMBRIX_RGB, OMBRIX_BOLD | OMBRIX_ITALIC, redBlue, ""},
        Case{"bbcode_lines_windows1251", "Ёж & <ёлка>", OMBRIX_BBCODE, OMBRIX_RGB, OMBRIX_LINES | OMBRIX_WINDOWS_1251,
             redBlue, ""},
        Case{"span_pinned_oklch", "ab  c\r\nde f", OMBRIX_SPAN, OMBRIX_OKLCH, OMBRIX_UNDERLINE,
             {{0x112233, 0}, {0x00FF00, 2}, {0xABCDEF, 3}}, ""},
        Case{"json_continuous_oklab", "👍🏽 flags 🇩🇪\nnext \"line\"", OMBRIX_JSON, OMBRIX_OKLAB,
             OMBRIX_CONTINUOUS | OMBRIX_STRIKETHROUGH, {{0xFF0000, 0}, {0x00FF00, 0}, {0x0000FF, 0}}, ""},
        Case{"template", "a%b", OMBRIX_TEMPLATE, OMBRIX_RGB, 0, redBlue, "{%02x%02x%02x:%s} %%"},
        Case{"ansi_long", repeated("long text ", 5000), OMBRIX_ANSI, OMBRIX_RGB, OMBRIX_BOLD, redBlue, ""}),
    [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

// A request the library must refuse, with the whole error struct and both messages it must give.
struct Refusal {
    const char* name;
    std::string text;
    int markup;
    unsigned flags;
    std::vector<ombrix_stop> stops;
    std::string templ;
    ombrix_error expected;
    const char* english;
    const char* russian;
};

ombrix_error problem(int p)
{
    ombrix_error e = emptyError();
    e.problem = p;
    return e;
}

// Stops, letters and lines count from 1. A line of 0 means that the problem names no line, as when
// the pins themselves are out of order.
ombrix_error pin(int p, std::size_t stop, std::size_t letter, std::size_t line, std::size_t limit)
{
    ombrix_error e = problem(p);
    e.stop = stop;
    e.letter = letter;
    e.line = line;
    e.limit = limit;
    return e;
}

// The place counts characters from 1, not bytes: in "a€b☺" the last one is character 4, though its
// bytes start at byte 6.
ombrix_error at(int p, std::size_t character, std::uint32_t codePoint)
{
    ombrix_error e = problem(p);
    e.character = character;
    e.code_point = codePoint;
    return e;
}

ombrix_error counted(int p, std::size_t count, std::size_t line)
{
    ombrix_error e = problem(p);
    e.count = count;
    e.line = line;
    return e;
}

// A text too short for its stops names the letters it needs.
ombrix_error needed(ombrix_error e, std::size_t letters)
{
    e.limit = letters;
    return e;
}

// The style is the flag bit itself, not an index.
ombrix_error styled(int p, unsigned style)
{
    ombrix_error e = problem(p);
    e.style = style;
    return e;
}

// Bytes count from 1 too: in "ab\xFF" the bad byte has offset 2 and is reported as 3.
ombrix_error byteAt(std::size_t byte)
{
    ombrix_error e = problem(OMBRIX_INVALID_UTF8);
    e.byte = byte;
    return e;
}

// Compares field by field, since a memcmp would also read any padding. The size is left out, being
// the caller's own input.
void expectSameError(const ombrix_error& actual, const ombrix_error& expected)
{
    EXPECT_EQ(actual.problem, expected.problem);
    EXPECT_EQ(actual.stop, expected.stop);
    EXPECT_EQ(actual.letter, expected.letter);
    EXPECT_EQ(actual.line, expected.line);
    EXPECT_EQ(actual.character, expected.character);
    EXPECT_EQ(actual.byte, expected.byte);
    EXPECT_EQ(actual.count, expected.count);
    EXPECT_EQ(actual.limit, expected.limit);
    EXPECT_EQ(actual.code_point, expected.code_point);
    EXPECT_EQ(actual.style, expected.style);
}

// Asks twice: a null buffer of size 0 yields just the length, then the text is written with one
// byte more for the terminator, which the resize drops. Both calls must agree on the length.
std::string message(const ombrix_error& e, const ombrix_settings& s, int language)
{
    const std::size_t length = ombrix_message(&e, &s, language, nullptr, 0);
    std::string text(length + 1, '\0');
    EXPECT_EQ(ombrix_message(&e, &s, language, text.data(), text.size()), length);
    text.resize(length);
    return text;
}

class Refused : public testing::TestWithParam<Refusal> {};

// Puts the same bad request to generate, write and check, which must all name the same problem.
TEST_P(Refused, NamesTheProblemAndWhereInTheProgramsWordsAndWritesNothing)
{
    const Refusal& r = GetParam();
    // A named local, because the settings borrow from it until the last message is made.
    const Case c{r.name, r.text, r.markup, OMBRIX_RGB, r.flags, r.stops, r.templ};
    const ombrix_settings s = settingsOf(c);
    // The pointer starts as its own address and the length as 7, so null and 0 afterwards show
    // that the refusal itself reset them.
    char* out = reinterpret_cast<char*>(&out);
    std::size_t length = 7;
    ombrix_error e = emptyError();
    int pieces = 0;

    const int generated = ombrix_generate(r.text.data(), r.text.size(), &s, &out, &length, &e);
    // The last argument is null: a caller may do without the error struct and still gets the
    // problem as the result.
    const int written = ombrix_write(
        r.text.data(), r.text.size(), &s,
        [](void* context, const char*, std::size_t) {
            ++*static_cast<int*>(context);
            return 0;
        },
        &pieces, nullptr);
    ombrix_error checked = emptyError();

    EXPECT_EQ(generated, r.expected.problem);
    EXPECT_EQ(written, r.expected.problem);
    EXPECT_EQ(ombrix_check(r.text.data(), r.text.size(), &s, &checked), r.expected.problem);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(pieces, 0);
    expectSameError(e, r.expected);
    expectSameError(checked, r.expected);
    // The message needs the settings as well as the error, since it quotes things the error struct
    // doesn't carry, such as the format's name or the template's text.
    EXPECT_EQ(message(e, s, OMBRIX_ENGLISH), r.english);
    EXPECT_EQ(message(e, s, OMBRIX_RUSSIAN), r.russian);
}

// Each row should break one rule only, or the outcome would depend on the order of the checks. In
// "abc\nde" a pin on letter 3 fits the first line and fails on the second, which has 2 letters.
// "é" is two bytes but counts as one letter, so the count is 1 and the limit 2.
INSTANTIATE_TEST_SUITE_P(
    EachProblem, Refused,
    testing::Values(
        Refusal{"one_stop", "ab", OMBRIX_HTML, 0, {{0xFF0000, 0}}, "", counted(OMBRIX_TOO_FEW_STOPS, 1, 0),
                "'--stops' takes at least 2 colours, not '1'", "«--stops» принимает не меньше 2 цветов, а не «1»"},
        Refusal{"pin_beyond_line_two", "abc\nde", OMBRIX_SPAN, 0, {{0xFF0000, 0}, {0x00FF00, 3}, {0x0000FF, 0}}, "",
                pin(OMBRIX_PIN_OUT_OF_RANGE, 2, 3, 2, 2),
                "stop 2 of '--stops' is on letter 3, and line 2 has 2 letters",
                "цвет 2 в «--stops» стоит на букве 3, а букв в строке 2: 2"},
        Refusal{"pins_not_increasing", "abcdef", OMBRIX_HTML, 0, {{0xFF0000, 4}, {0x00FF00, 2}}, "",
                pin(OMBRIX_PINS_NOT_INCREASING, 2, 2, 0, 0),
                "the letters of '--stops' must increase, and stop 2, on letter 2, is not after the stop before it",
                "буквы в «--stops» должны возрастать, а цвет 2 на букве 2 стоит не после цвета перед ним"},
        Refusal{"strikethrough_in_html", "ab", OMBRIX_HTML, OMBRIX_STRIKETHROUGH, redBlue, "",
                styled(OMBRIX_STYLE_UNSUPPORTED, OMBRIX_STRIKETHROUGH), "'--strikethrough' has no form in the format 'html'",
                "у «--strikethrough» нет записи в формате «html»"},
        Refusal{"control_character", "a\tb", OMBRIX_JSON, 0, redBlue, "", at(OMBRIX_CONTROL_CHARACTER, 2, 9),
                "character 2 of the text is a control character, U+0009",
                "символ 2 текста — управляющий символ, U+0009"},
        Refusal{"invalid_utf8", "ab\xFF", OMBRIX_HTML, 0, redBlue, "", byteAt(3),
                "the text is not valid UTF-8 (byte 3)", "текст не в кодировке UTF-8 (байт 3)"},
        Refusal{"not_in_code_page", "a€b☺", OMBRIX_HTML, OMBRIX_WINDOWS_1251, redBlue, "",
                at(OMBRIX_NOT_IN_CODE_PAGE, 4, 0x263A),
                "character 4 of the text, U+263A '☺', is not in the Windows-1251 code page",
                "символа 4 текста, U+263A «☺», нет в кодовой странице Windows-1251"},
        Refusal{"bad_template", "ab", OMBRIX_TEMPLATE, 0, redBlue, "%s%x", problem(OMBRIX_BAD_TEMPLATE),
                "'--template' takes a template with three %x fields (red, green, blue) and then %s (the letter), not "
                "'%s%x'",
                "«--template» принимает шаблон с тремя полями %x (красный, зелёный, синий) и затем %s (буква), а не "
                "«%s%x»"},
        Refusal{"one_letter", "é", OMBRIX_HTML, 0, redBlue, "", needed(counted(OMBRIX_TEXT_TOO_SHORT, 1, 0), 2),
                "the text has 1 letter; it needs at least 2", "букв в тексте: 1; нужно не меньше 2"},
        Refusal{"lines_in_json", "ab", OMBRIX_JSON, OMBRIX_LINES, redBlue, "", problem(OMBRIX_LINES_UNSUPPORTED),
                "'--lines' cannot go with '--format json'", "«--lines» нельзя сочетать с «--format json»"}),
    [](const testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });

TEST(Arguments, RefusesWhatNoSettingsCanMean)
{
    const Case request{"", "ab", OMBRIX_HTML, OMBRIX_RGB, 0, redBlue, ""};
    ombrix_settings good = settingsOf(request);
    // Each copy gets one defect, so a refusal can have only that cause. The copies share the stops
    // and template of the request above.
    ombrix_settings small = good, markup = good, flags = good, stops = good;
    // This size ends just before the template fields, so it is too short for the struct.
    small.size = offsetof(ombrix_settings, template_utf8);
    markup.markup = 10;
    flags.flags = 128;
    // The stop count is still 2, so the null pointer claims stops that aren't there.
    stops.stops = nullptr;
    // A newer caller's struct: fields beyond ours must be zero, as their defaults.
    struct Later {
        ombrix_settings known;
        int unknown;
    } later{good, 1};
    // The size now covers the unknown field too, which is how the library gets to see that it
    // holds 1.
    later.known.size = sizeof later;
    char* out = nullptr;
    std::size_t length = 0;

    const ombrix_settings* const wrong[] = {nullptr, &small, &markup, &flags, &stops, &later.known};
    for (const ombrix_settings* s : wrong) {
        EXPECT_EQ(ombrix_generate("ab", 2, s, &out, &length, nullptr), OMBRIX_INVALID_ARGUMENT);
        EXPECT_EQ(out, nullptr);
    }
    // With the field at zero the same larger struct is accepted, so its size alone was no ground
    // for refusal.
    later.unknown = 0;
    EXPECT_EQ(ombrix_generate("ab", 2, &later.known, &out, &length, nullptr), OMBRIX_OK);
    ombrix_free(out);
    EXPECT_EQ(ombrix_generate(nullptr, 2, &good, &out, &length, nullptr), OMBRIX_INVALID_ARGUMENT);
    EXPECT_EQ(ombrix_generate("ab", 2, &good, nullptr, &length, nullptr), OMBRIX_INVALID_ARGUMENT);
    EXPECT_EQ(ombrix_write("ab", 2, &good, nullptr, nullptr, nullptr), OMBRIX_INVALID_ARGUMENT);
    // Freeing must leave alone a block it didn't hand out, and null. There is nothing to compare:
    // the test passes by surviving both calls.
    char notOurs[] = "a block the library never gave";
    ombrix_free(notOurs);
    ombrix_free(nullptr);
}

// The error struct claims to end before its stop field, so the problem is written and the count is
// not. With one stop the count would have been 1; it must keep the 0x55 fill instead.
TEST(Arguments, AnErrorStructIsWrittenOnlyAsFarAsItsSizeReaches)
{
    const Case request{"", "ab", OMBRIX_HTML, OMBRIX_RGB, 0, {{0, 0}}, ""};
    const ombrix_settings s = settingsOf(request);
    ombrix_error e{};
    std::memset(&e, 0x55, sizeof e);
    // Set after the fill, which would otherwise overwrite it.
    e.size = offsetof(ombrix_error, stop);
    char* out = nullptr;
    std::size_t length = 0;

    EXPECT_EQ(ombrix_generate("ab", 2, &s, &out, &length, &e), OMBRIX_TOO_FEW_STOPS);
    EXPECT_EQ(e.problem, OMBRIX_TOO_FEW_STOPS);
    EXPECT_EQ(e.count, 0x5555555555555555u);
}

TEST(Messages, AreCutAsSnprintfCutsAndNeedAProblem)
{
    const Case request{"", "", OMBRIX_HTML, OMBRIX_RGB, 0, redBlue, ""};
    const ombrix_settings s = settingsOf(request);
    ombrix_error e = counted(OMBRIX_TEXT_TOO_SHORT, 0, 0);
    // Room for eight characters and the terminator, exactly "the text".
    char buffer[9];

    // As with snprintf, the result is the full length, 43, and not the eight characters that
    // fitted.
    EXPECT_EQ(ombrix_message(&e, &s, OMBRIX_ENGLISH, buffer, sizeof buffer),
              std::strlen("the text has 0 letters; it needs at least 2"));
    EXPECT_STREQ(buffer, "the text");
    // A null buffer measures only when its size is 0; with a size of 5 it is refused, and the
    // result is 0.
    EXPECT_EQ(ombrix_message(&e, &s, OMBRIX_ENGLISH, nullptr, 5), 0u);
    e.problem = OMBRIX_OK;
    EXPECT_EQ(ombrix_message(&e, &s, OMBRIX_ENGLISH, buffer, sizeof buffer), 0u);
    e.problem = OMBRIX_OUT_OF_MEMORY;
    EXPECT_EQ(message(e, s, OMBRIX_ENGLISH), "not enough memory for the text");
}

// One piece proves the stop only if the whole output would need more, so the text has to stay
// long: 8 × 20,000 = 160,000 bytes.
TEST(Sink, ThatStopsEndsTheWritingAtOnce)
{
    const std::string text = repeated("stop me ", 20000);
    const Case request{"", text, OMBRIX_HTML, OMBRIX_RGB, 0, redBlue, ""};
    const ombrix_settings s = settingsOf(request);
    int pieces = 0;
    ombrix_error e = emptyError();

    const int result = ombrix_write(
        text.data(), text.size(), &s,
        [](void* context, const char*, std::size_t) {
            ++*static_cast<int*>(context);
            return 1;
        },
        &pieces, &e);

    EXPECT_EQ(result, OMBRIX_STOPPED);
    EXPECT_EQ(e.problem, OMBRIX_STOPPED);
    EXPECT_EQ(pieces, 1);
}

// Four threads generate different texts at once, each 200 times, and compare every result with
// bytes taken from the core.
TEST(Threads, EachGetsItsOwnBytesWhileOthersGenerateAndFree)
{
    std::vector<Case> cases;
    for (int t = 0; t < 4; ++t)
        cases.push_back({"", repeated(std::string(1, static_cast<char>('a' + t)) + " line ", 200 + 50 * t), OMBRIX_SPAN,
                         t % 3, 0, redBlue, ""});
    // Ints, not bools: vector<bool> packs its elements into shared words, so threads writing
    // neighbouring ones would race.
    std::vector<int> wrong(cases.size(), 0);

    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < cases.size(); ++t) {
        // The index is captured by value because the loop goes on changing it. The rest is by
        // reference, so both vectors must keep their size until the threads are joined.
        threads.emplace_back([&, t] {
            const ombrix_settings s = settingsOf(cases[t]);
            const std::string expected = coreBytes(cases[t]);
            for (int round = 0; round < 200; ++round) {
                char* out = nullptr;
                std::size_t length = 0;
                ombrix_generate(cases[t].text.data(), cases[t].text.size(), &s, &out, &length, nullptr);
                // A null block counts as a wrong round, and the short circuit keeps it from being
                // read.
                wrong[t] += out == nullptr || std::string_view(out, length) != expected;
                ombrix_free(out);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    // Read only after the joins, which make the threads' writes visible here.
    EXPECT_EQ(wrong, std::vector<int>(cases.size(), 0));
}

TEST(Version, IsOmbrixCodes)
{
    // The macro must expand to a quoted string, since it is joined to the literal beside it.
    FILE* program = popen(OMBRIX_CODE_PROGRAM " --version", "r");
    ASSERT_NE(program, nullptr);
    char line[100] = {};
    ASSERT_NE(std::fgets(line, sizeof line, program), nullptr);
    pclose(program);

    // fgets keeps the line end, hence the "\n" in the expected text.
    EXPECT_EQ(std::string(line), "ombrix-code " + std::string(ombrix_version()) + "\n");
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer with this macro; Clang is asked through __has_feature below.
#define OMBRIX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The test sits in an #if of its own because a preprocessor without __has_feature could not parse
// the call, even after a failed defined().
#define OMBRIX_ADDRESS_SANITIZER 1
#endif
#endif

TEST(Memory, RunningOutIsAnErrorNotAnAbort)
{
#ifdef OMBRIX_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit leaves";
#else
    const std::string text = repeated("ab", 8'000'000);  // some 400 MB of HTML
    const Case request{"", text, OMBRIX_HTML, OMBRIX_RGB, 0, redBlue, ""};
    const ombrix_settings s = settingsOf(request);
    // The body runs in a child process, so the lowered limit ends with it. The first number in
    // statm is the process's virtual size in pages, the same measure that RLIMIT_AS limits, and
    // 100u << 20 bytes are added to it. The text is built beforehand, so it is already counted.
    // Exit code 2 means the size couldn't be read, 1 a wrong answer, and 0 the expected error with
    // no block; an abort would end in a signal and fail too.
    EXPECT_EXIT(
        {
            // Room for some 100 MB more than the process holds now.
            std::size_t pages = 0;
            FILE* statm = std::fopen("/proc/self/statm", "r");
            if (statm == nullptr || std::fscanf(statm, "%zu", &pages) != 1)
                std::exit(2);
            std::fclose(statm);
            rlimit limit{};
            getrlimit(RLIMIT_AS, &limit);
            limit.rlim_cur = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + (100u << 20);
            setrlimit(RLIMIT_AS, &limit);
            char* out = nullptr;
            std::size_t length = 0;
            ombrix_error e = emptyError();
            const int result = ombrix_generate(text.data(), text.size(), &s, &out, &length, &e);
            std::exit(result == OMBRIX_OUT_OF_MEMORY && e.problem == result && out == nullptr ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
#endif
}

} // namespace
