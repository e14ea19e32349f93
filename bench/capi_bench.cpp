// SPDX-License-Identifier: MIT
// The C interface against the core it wraps, in the same run: BM_CGenerate<Markup> makes the
// whole gradient with ombrix_generate, its _Baseline with the core's gradientText; BM_CWrite
// streams it with ombrix_write to a sink that reads every piece, its _Baseline with the core's
// writeGradient to the same sink. Items are letters, bytes the markup written.
#include <ombrix.h>

#include "core/gradient.h"
#include "core/gradient.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Cyrillic with a combining accent, Latin and blanks: letters of one and of two code points.
std::string sampleText(std::size_t letters)
{
    const std::string word = "Gradient \u0433\u0440\u0430\u0434\u0438\u0435\u0301\u043D\u0442 ";
    // The accent is a code point of its own but no letter of its own, so "Gradient " counts 9 and
    // the Cyrillic word with its blank 9, though the whole holds 19 code points. A change to the
    // word needs this count changed with it.
    constexpr std::size_t lettersInWord = 18;
    std::string text;
    // Whole words are appended, so the text may run past the size asked for: 1000 letters take 56
    // words, which is 1008.
    for (std::size_t count = 0; count < letters; count += lettersInWord)
        text += word;
    return text;
}

// Both sides take their colours from here, so that the wrapper and the core do the same work.
const std::vector<ombrix_stop> cStops{{0xFF0380, 0}, {0x0AABFF, 0}, {0x00FA81, 0}};

// The result points into cStops rather than owning its stops; that holds because cStops lives as
// long as the program.
ombrix_settings cSettings(int markup)
{
    ombrix_settings s{};
    s.size = sizeof s;
    s.markup = markup;
    s.stops = cStops.data();
    s.stop_count = cStops.size();
    return s;
}

ombrix::GradientRequest coreRequest(const std::string& text, int markup)
{
    ombrix::GradientRequest r;
    r.text = text;
    // The shifts are not masked: 0xFF0380 gives 0xFF, 0xFF03 and 0xFF0380, so the colours agree
    // with the C side only if rgb keeps the low eight bits of each argument.
    for (const ombrix_stop& stop : cStops)
        r.stops.push_back({ombrix::rgb(static_cast<int>(stop.colour >> 16), static_cast<int>(stop.colour >> 8),
                                       static_cast<int>(stop.colour)),
                           {}});
    // The cast relies on the C constants and ombrix::Markup having the same numbers.
    r.markup = static_cast<ombrix::Markup>(markup);
    return r;
}

void report(benchmark::State& state, std::size_t bytesPerRun)
{
    // Counts the letters requested, not the few more that sampleText may add; a benchmark and its
    // baseline are rounded alike, so their rates stay comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytesPerRun));
}

void generateC(benchmark::State& state, int markup)
{
    const std::string text = sampleText(static_cast<std::size_t>(state.range(0)));
    const ombrix_settings s = cSettings(markup);
    std::size_t bytes = 0;
    for (auto _ : state) {
        char* out = nullptr;
        if (ombrix_generate(text.data(), text.size(), &s, &out, &bytes, nullptr) != OMBRIX_OK)
            state.SkipWithError("refused");
        benchmark::DoNotOptimize(out);
        // Freed inside the timed loop, as the core's string is destroyed within each pass of
        // generateCore, so both sides pay for allocation and release.
        ombrix_free(out);
    }
    report(state, bytes);
}

void generateCore(benchmark::State& state, int markup)
{
    const std::string text = sampleText(static_cast<std::size_t>(state.range(0)));
    const ombrix::GradientRequest r = coreRequest(text, markup);
    std::size_t bytes = 0;
    for (auto _ : state) {
        // A refused request would make std::get throw, where generateC marks the run as skipped.
        const std::string out = std::get<std::string>(ombrix::gradientText(r));
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    report(state, bytes);
}

// Reads each piece as a writer to a file would: its length and a byte of it.
struct Taken {
    std::size_t bytes = 0;
    char last = 0;
    void take(const char* piece, std::size_t length)
    {
        bytes += length;
        // A piece must hold at least one byte, since its last one is read here.
        last = piece[length - 1];
        benchmark::DoNotOptimize(last);
    }
};

void writeC(benchmark::State& state, int markup)
{
    const std::string text = sampleText(static_cast<std::size_t>(state.range(0)));
    const ombrix_settings s = cSettings(markup);
    Taken taken;
    for (auto _ : state) {
        // Reset in each pass, so that report gets the bytes of one run and not their running sum,
        // which it would multiply by the iterations again.
        taken.bytes = 0;
        // The lambda captures nothing, as a plain function pointer requires; the sink reaches it
        // through the context argument instead.
        const int result = ombrix_write(
            text.data(), text.size(), &s,
            [](void* context, const char* bytes, std::size_t length) {
                static_cast<Taken*>(context)->take(bytes, length);
                return 0;
            },
            &taken, nullptr);
        if (result != OMBRIX_OK)
            state.SkipWithError("refused");
    }
    report(state, taken.bytes);
}

void writeCore(benchmark::State& state, int markup)
{
    const std::string text = sampleText(static_cast<std::size_t>(state.range(0)));
    const ombrix::GradientRequest r = coreRequest(text, markup);
    Taken taken;
    for (auto _ : state) {
        taken.bytes = 0;
        // The result tests true on refusal, the reverse of a success flag.
        const auto refused = ombrix::writeGradient(
            r, [&taken](std::string_view piece) { taken.take(piece.data(), piece.size()); });
        if (refused)
            state.SkipWithError("refused");
    }
    report(state, taken.bytes);
}

// Defines and registers a benchmark and its baseline for generating and for writing, each at 1000
// and 1000000 letters, so one use yields eight runs. Both sides get the same markup constant.
#define OMBRIX_CAPI_BENCH(name, markup)                                                              \
    void BM_CGenerate##name(benchmark::State& s) { generateC(s, markup); }                           \
    void BM_CGenerate##name##_Baseline(benchmark::State& s) { generateCore(s, markup); }             \
    void BM_CWrite##name(benchmark::State& s) { writeC(s, markup); }                                 \
    void BM_CWrite##name##_Baseline(benchmark::State& s) { writeCore(s, markup); }                   \
    BENCHMARK(BM_CGenerate##name)->Arg(1000)->Arg(1000000);                                          \
    BENCHMARK(BM_CGenerate##name##_Baseline)->Arg(1000)->Arg(1000000);                               \
    BENCHMARK(BM_CWrite##name)->Arg(1000)->Arg(1000000);                                             \
    BENCHMARK(BM_CWrite##name##_Baseline)->Arg(1000)->Arg(1000000);

OMBRIX_CAPI_BENCH(Html, OMBRIX_HTML)
OMBRIX_CAPI_BENCH(Json, OMBRIX_JSON)
OMBRIX_CAPI_BENCH(Ansi, OMBRIX_ANSI)

} // namespace

BENCHMARK_MAIN();
