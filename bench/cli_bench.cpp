// SPDX-License-Identifier: MIT
// ombrix-code's main path against the core's part of it. BM_Cli... runs the program on a
// text of N letters, UTF-8 from a file as standard input, its output to a file: reading,
// checking the letters, generating the copy's one line in UTF-8, wrapping it, writing. Its _Baseline
// reads the same file, has the core generate the code for the same letters (already in the
// code page) and writes that code to the file. BM_CliPage writes the preview page instead,
// against the plain code path of the same run as its baseline. BM_CliFormat/F runs one of
// the formats on a text of mixed scripts and emoji (F = window: the window's HTML of a
// Windows-1251 text), against the same output bytes copied from one file to another as cat
// copies them. Items are letters.
#include "cli/run.h"
#include "core/code_types.h"
#include "core/cp1251.h"
#include "core/generator.h"

#include "sample_input.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Cyrillic, Latin, digits, blanks and characters written as entities, as a user types them.
std::string sampleText(std::size_t letters)
{
    std::string text;
    const std::string words = "\xCF\xF0\xE8\xEC\xE5\xF0 text, 100% \xAB&\xBB ";  // "Пример" in the code page
    while (text.size() < letters)
        text += words;
    text.resize(letters);
    return text;
}

// A file that is removed when the benchmark ends.
struct TempFile {
    TempFile()
    {
        const char* dir = std::getenv("TMPDIR");
        path = std::string(dir && *dir ? dir : "/tmp") + "/ombrix-cli-bench-XXXXXX";
        fd = ::mkstemp(path.data());
    }
    ~TempFile()
    {
        ::close(fd);
        ::unlink(path.c_str());
    }
    void rewind() const { ::lseek(fd, 0, SEEK_SET); }
    void empty() const
    {
        [[maybe_unused]] const int truncated = ::ftruncate(fd, 0);
        rewind();
    }
    std::string path;
    int fd = -1;
};

struct Files {
    explicit Files(const std::string& letters)
    {
        const std::string utf8 = ombrix::cp1251ToUtf8(letters) + "\n";
        [[maybe_unused]] const ssize_t written = ::write(in.fd, utf8.data(), utf8.size());
    }
    TempFile in;
    TempFile out;
};

// Three colours, with the middle letter at the slider's start place; two otherwise.
std::vector<std::string_view> arguments(bool threeColour, bool bbcode)
{
    std::vector<std::string_view> args{"--from", "FF0380", "--to", "00FA81"};
    if (threeColour)
        args.insert(args.end(), {"--middle", "0AABFF"});
    if (bbcode)
        args.push_back("--bbcode");
    return args;
}

// One run of the program from the start of `in` into an emptied `out`.
void runProgram(benchmark::State& state, const TempFile& in, const TempFile& out,
                const std::vector<std::string_view>& args)
{
    in.rewind();
    out.empty();
    if (ombrix::cli::run(args, ombrix::cli::Language::english, {in.fd, out.fd, 2}) != 0)
        state.SkipWithError("ombrix-code failed");
}

void cli(benchmark::State& state, bool threeColour, bool bbcode)
{
    const std::string letters = sampleText(static_cast<std::size_t>(state.range(0)));
    const Files files(letters);
    const std::vector<std::string_view> args = arguments(threeColour, bbcode);
    for (auto _ : state)
        runProgram(state, files.in, files.out, args);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void baseline(benchmark::State& state, bool threeColour, bool bbcode)
{
    const std::string letters = sampleText(static_cast<std::size_t>(state.range(0)));
    const Files files(letters);
    const ombrix::GeneratorInput input = ombrix::bench::sampleInput(letters, threeColour);
    const std::string_view colorFmt = bbcode ? ombrix::bbCodeType.colorFmt : ombrix::htmlCodeType.colorFmt;
    std::string buffer(1 << 16, '\0');
    for (auto _ : state) {
        files.in.rewind();
        files.out.empty();
        std::string read;
        for (ssize_t got; (got = ::read(files.in.fd, buffer.data(), buffer.size())) > 0;)
            read.append(buffer.data(), static_cast<std::size_t>(got));
        benchmark::DoNotOptimize(read.data());
        const std::string code = ombrix::generateCode(input, colorFmt);
        for (std::string_view rest = code; !rest.empty();) {
            const ssize_t written = ::write(files.out.fd, rest.data(), rest.size());
            if (written <= 0)
                break;
            rest.remove_prefix(static_cast<std::size_t>(written));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CliPage(benchmark::State& state)
{
    const Files files(sampleText(static_cast<std::size_t>(state.range(0))));
    const TempFile page;
    std::vector<std::string_view> args = arguments(false, false);
    args.insert(args.end(), {"--page", page.path});
    for (auto _ : state)
        runProgram(state, files.in, files.out, args);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CliPage_Baseline(benchmark::State& state) { cli(state, false, false); }

// Letters of several scripts, emoji with a modifier, a flag and a combining accent, in UTF-8.
std::string mixedText(std::size_t letters)
{
    // "При", "text", "中文", e and a combining acute, 👍🏽, 🇷🇺, 한, a blank
    const std::string words[] = {"\xD0\x9F\xD1\x80\xD0\xB8", "text", "\xE4\xB8\xAD\xE6\x96\x87", "e\xCC\x81",
                                 "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", "\xF0\x9F\x87\xB7\xF0\x9F\x87\xBA",
                                 "\xED\x95\x9C", " "};
    const std::size_t counts[] = {3, 4, 2, 1, 1, 1, 1, 1};
    std::string text;
    for (std::size_t n = 0, i = 0; n < letters; i = (i + 1) % std::size(words)) {
        text += words[i];
        n += counts[i];
    }
    return text;
}

// "window" is the window's HTML copy of a Windows-1251 text; the formats take the mixed text.
struct FormatFiles {
    FormatFiles(std::string_view format, std::size_t letters)
    {
        const std::string utf8 =
            (format == "window" ? ombrix::cp1251ToUtf8(sampleText(letters)) : mixedText(letters)) + "\n";
        [[maybe_unused]] const ssize_t written = ::write(in.fd, utf8.data(), utf8.size());
    }
    TempFile in;
    TempFile out;
};

std::vector<std::string_view> formatArguments(std::string_view format)
{
    if (format == "window")
        return {"--from", "FF0380", "--to", "00FA81"};
    return {"--format", format, "--stops", "FF0380,0AABFF,00FA81"};
}

void BM_CliFormat(benchmark::State& state, std::string_view format)
{
    const FormatFiles files(format, static_cast<std::size_t>(state.range(0)));
    const std::vector<std::string_view> args = formatArguments(format);
    for (auto _ : state)
        runProgram(state, files.in, files.out, args);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The program's output for the format, copied from one file to another through a buffer
// of cat's size.
void BM_CliFormat_Baseline(benchmark::State& state, std::string_view format)
{
    const FormatFiles made(format, static_cast<std::size_t>(state.range(0)));
    const TempFile output;
    runProgram(state, made.in, output, formatArguments(format));
    const TempFile copy;
    std::string buffer(128 * 1024, '\0');
    for (auto _ : state) {
        output.rewind();
        copy.empty();
        for (ssize_t got; (got = ::read(output.fd, buffer.data(), buffer.size())) > 0;) {
            if (::write(copy.fd, buffer.data(), static_cast<std::size_t>(got)) != got)
                state.SkipWithError("the copy failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CliTwoColours(benchmark::State& state) { cli(state, false, false); }
void BM_CliTwoColours_Baseline(benchmark::State& state) { baseline(state, false, false); }
void BM_CliThreeColoursBBCode(benchmark::State& state) { cli(state, true, true); }
void BM_CliThreeColoursBBCode_Baseline(benchmark::State& state) { baseline(state, true, true); }

} // namespace

BENCHMARK(BM_CliTwoColours)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliTwoColours_Baseline)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliThreeColoursBBCode)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliThreeColoursBBCode_Baseline)->Arg(1000000)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_CliPage)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliPage_Baseline)->Arg(1000000)->Unit(benchmark::kMillisecond);
#define OMBRIX_FORMAT_BENCHMARK(format)                                                                      \
    BENCHMARK_CAPTURE(BM_CliFormat, format, #format)->Arg(1000000)->Unit(benchmark::kMillisecond);         \
    BENCHMARK_CAPTURE(BM_CliFormat_Baseline, format, #format)->Arg(1000000)->Unit(benchmark::kMillisecond)
OMBRIX_FORMAT_BENCHMARK(window);
OMBRIX_FORMAT_BENCHMARK(span);
OMBRIX_FORMAT_BENCHMARK(minimessage);
OMBRIX_FORMAT_BENCHMARK(ampersand);
OMBRIX_FORMAT_BENCHMARK(section);
OMBRIX_FORMAT_BENCHMARK(ansi);
OMBRIX_FORMAT_BENCHMARK(json);
OMBRIX_FORMAT_BENCHMARK(html);

BENCHMARK_MAIN();
