// SPDX-License-Identifier: MIT
// The generator's speed against copying the same bytes: each BM_Generate... writes the whole
// code for a text of N letters into a new string; its _Baseline copies that very code into a
// new string with memcpy. Items are letters, bytes the markup written.
#include "core/code_types.h"
#include "core/cp1251.h"
#include "core/generator.h"
#include "core/gradient.h"
#include "core/gradient_general.h"

#include "sample_input.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Cyrillic, Latin, digits, blanks and a per cent sign, as a user types them.
std::string sampleText(std::size_t letters)
{
    std::string text;
    // In the code page each letter is one byte, so size() counts letters. This phrase has 18.
    const std::string word = "\xCF\xF0\xE8\xEC\xE5\xF0 text, 100% ";  // "Пример" in the code page
    while (text.size() < letters)
        text += word;
    // Cuts the last copy short to give exactly N letters: for 1000, 56 copies make 1008 and 8 are
    // dropped.
    text.resize(letters);
    return text;
}

// `bytesPerRun` is the output of a single iteration; both totals are scaled by the iteration
// count, and the library turns them into rates.
void report(benchmark::State& state, std::size_t bytesPerRun)
{
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytesPerRun));
}

// The text and the settings are prepared before the loop, so the timing covers generateCode and
// the release of its string.
void generate(benchmark::State& state, std::string_view colorFmt, bool threeColour)
{
    const std::string text = sampleText(static_cast<std::size_t>(state.range(0)));
    const ombrix::GeneratorInput input = ombrix::bench::sampleInput(text, threeColour);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string code = ombrix::generateCode(input, colorFmt);
        // The input does not change between iterations, so the last size stands for all of them.
        bytes = code.size();
        // The result is otherwise unused; these two calls make the compiler treat its bytes as
        // read, so the work cannot be optimised away.
        benchmark::DoNotOptimize(code.data());
        benchmark::ClobberMemory();
    }
    report(state, bytes);
}

// The same output bytes copied into a fresh buffer: what writing them costs at the least.
void copy(benchmark::State& state, std::string_view colorFmt, bool threeColour)
{
    const std::string text = sampleText(static_cast<std::size_t>(state.range(0)));
    // Generated once, outside the timed loop, from the same input as in generate, so both sides
    // produce identical bytes.
    const std::string code = ombrix::generateCode(ombrix::bench::sampleInput(text, threeColour), colorFmt);
    for (auto _ : state) {
        // A new string for each iteration, so that the copy also pays for allocating and freeing
        // its buffer.
        const std::string fresh(code);
        benchmark::DoNotOptimize(fresh.data());
        benchmark::ClobberMemory();
    }
    report(state, code.size());
}

const std::string_view html = ombrix::htmlCodeType.colorFmt;
const std::string_view bbCode = ombrix::bbCodeType.colorFmt;

// A benchmark and its _Baseline must pass the same markup and colour count, or their ratio means
// nothing.
void BM_GenerateHtmlTwoColours(benchmark::State& s) { generate(s, html, false); }
void BM_GenerateHtmlTwoColours_Baseline(benchmark::State& s) { copy(s, html, false); }
void BM_GenerateHtmlThreeColours(benchmark::State& s) { generate(s, html, true); }
void BM_GenerateHtmlThreeColours_Baseline(benchmark::State& s) { copy(s, html, true); }
void BM_GenerateBbCodeTwoColours(benchmark::State& s) { generate(s, bbCode, false); }
void BM_GenerateBbCodeTwoColours_Baseline(benchmark::State& s) { copy(s, bbCode, false); }
void BM_GenerateBbCodeThreeColours(benchmark::State& s) { generate(s, bbCode, true); }
void BM_GenerateBbCodeThreeColours_Baseline(benchmark::State& s) { copy(s, bbCode, true); }

// Steps of ten show whether the time per letter stays level as the text grows.
void sizes(benchmark::internal::Benchmark* b) { b->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000); }

// The gradient core in each markup: BM_Gradient<Markup> writes the whole gradient of a text of
// N letters into a new string; its _Baseline copies those very bytes into a new string.
// "Mixed" texts hold graphemes of several scripts: emoji with modifiers, flags, combining
// accents, Hangul and Devanagari.
std::string gradientSample(std::size_t letters, bool mixed)
{
    // The gradient core is given UTF-8: the letter count stays N, but each Cyrillic letter now
    // takes two bytes.
    if (!mixed)
        return ombrix::cp1251ToUtf8(sampleText(letters));
    const std::string words[] = {"Gradient ", "\u0433\u0440\u0430\u0434\u0438\u0435\u0301\u043D\u0442 ",
                                 "\U0001F44B\U0001F3FD ", "\U0001F1F7\U0001F1FA ", "\uD55C\uAD6D\uC5B4 ",
                                 "\u0928\u092E\u0938\u094D\u0924\u0947 ",
                                 "\U0001F468\u200D\U0001F469\u200D\U0001F467 "};
    // Letters as a reader sees them, trailing blank included, in the order of `words`; the two
    // arrays must be changed together. The waving hand with its skin tone is one letter, which
    // with the blank makes 2.
    const std::size_t lettersIn[] = {9, 9, 2, 2, 4, 4, 2};
    std::string text;
    // Stops only after a whole word, since a cut at a byte could split a character or a grapheme,
    // so the text may run slightly over. One round of the seven words is 32 letters: for 1000, 31
    // rounds give 992 and the next word brings 1001, while report still counts 1000.
    for (std::size_t count = 0, i = 0; count < letters; ++i) {
        text += words[i % std::size(words)];
        count += lettersIn[i % std::size(words)];
    }
    return text;
}

ombrix::GradientRequest gradientRequest(const std::string& text, ombrix::Markup markup)
{
    ombrix::GradientRequest r;
    r.text = text;
    // The same three colours as in sampleInput, in decimal: FF0380, 0AABFF and 00FA81.
    r.stops = {{ombrix::rgb(255, 3, 128), {}}, {ombrix::rgb(10, 171, 255), {}}, {ombrix::rgb(0, 250, 129), {}}};
    r.markup = markup;
    // Filled in for every markup, so that the custom one needs no case of its own. By printf's
    // rules the first stop's colour gives <c:#ff0380> before the letter.
    r.customTemplate = "<c:#%2.2x%2.2x%2.2x>%s";
    return r;
}

// `general`: by the general path alone, without the window's writer as the fast path.
void gradient(benchmark::State& state, ombrix::Markup markup, bool mixed, ombrix::RampSpace space, bool general = false)
{
    const std::string text = gradientSample(static_cast<std::size_t>(state.range(0)), mixed);
    ombrix::GradientRequest r = gradientRequest(text, markup);
    r.space = space;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string out = std::get<std::string>(general ? ombrix::generalGradientText(r) : ombrix::gradientText(r));
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    report(state, bytes);
}

void gradientCopy(benchmark::State& state, ombrix::Markup markup, bool mixed, ombrix::RampSpace space)
{
    const std::string text = gradientSample(static_cast<std::size_t>(state.range(0)), mixed);
    ombrix::GradientRequest r = gradientRequest(text, markup);
    r.space = space;
    const std::string out = std::get<std::string>(ombrix::gradientText(r));
    for (auto _ : state) {
        const std::string fresh(out);
        benchmark::DoNotOptimize(fresh.data());
        benchmark::ClobberMemory();
    }
    report(state, out.size());
}

#define OMBRIX_GRADIENT_BENCH(name, markup, mixed, space)                                                    \
    void BM_Gradient##name(benchmark::State& s) { gradient(s, ombrix::Markup::markup, mixed, space); }         \
    void BM_Gradient##name##_Baseline(benchmark::State& s) { gradientCopy(s, ombrix::Markup::markup, mixed, space); } \
    BENCHMARK(BM_Gradient##name)->Arg(1000)->Arg(1000000);                                                  \
    BENCHMARK(BM_Gradient##name##_Baseline)->Arg(1000)->Arg(1000000);

// HtmlOklab and HtmlOklch differ from Html only in this argument, so comparing the three shows
// what the ramp space costs.
constexpr auto rgbSpace = ombrix::RampSpace::rgb;
OMBRIX_GRADIENT_BENCH(Html, html, false, rgbSpace)
OMBRIX_GRADIENT_BENCH(HtmlMixed, html, true, rgbSpace)
OMBRIX_GRADIENT_BENCH(BbCode, bbcode, false, rgbSpace)
OMBRIX_GRADIENT_BENCH(Span, span, false, rgbSpace)
OMBRIX_GRADIENT_BENCH(SpanMixed, span, true, rgbSpace)
OMBRIX_GRADIENT_BENCH(MiniMessage, minimessage, false, rgbSpace)
OMBRIX_GRADIENT_BENCH(Ampersand, ampersand, false, rgbSpace)
OMBRIX_GRADIENT_BENCH(Bukkit, bukkit, false, rgbSpace)
OMBRIX_GRADIENT_BENCH(Section, section, false, rgbSpace)
OMBRIX_GRADIENT_BENCH(Ansi, ansi, false, rgbSpace)
OMBRIX_GRADIENT_BENCH(AnsiMixed, ansi, true, rgbSpace)
OMBRIX_GRADIENT_BENCH(Json, json, false, rgbSpace)
OMBRIX_GRADIENT_BENCH(JsonMixed, json, true, rgbSpace)
OMBRIX_GRADIENT_BENCH(Custom, custom, false, rgbSpace)
OMBRIX_GRADIENT_BENCH(HtmlOklab, html, false, ombrix::RampSpace::oklab)
OMBRIX_GRADIENT_BENCH(HtmlOklch, html, false, ombrix::RampSpace::oklch)

// The window's writer, which the core chooses for BM_GradientHtml, against the general path.
void BM_GradientHtmlGeneral(benchmark::State& s) { gradient(s, ombrix::Markup::html, false, rgbSpace, true); }
void BM_GradientHtmlGeneral_Baseline(benchmark::State& s) { gradientCopy(s, ombrix::Markup::html, false, rgbSpace); }
BENCHMARK(BM_GradientHtmlGeneral)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_GradientHtmlGeneral_Baseline)->Arg(1000)->Arg(1000000);

} // namespace

// The gradient benchmarks are registered by their macro; these are registered by hand, and a new
// pair needs both of its lines here.
BENCHMARK(BM_GenerateHtmlTwoColours)->Apply(sizes);
BENCHMARK(BM_GenerateHtmlTwoColours_Baseline)->Apply(sizes);
BENCHMARK(BM_GenerateHtmlThreeColours)->Apply(sizes);
BENCHMARK(BM_GenerateHtmlThreeColours_Baseline)->Apply(sizes);
BENCHMARK(BM_GenerateBbCodeTwoColours)->Apply(sizes);
BENCHMARK(BM_GenerateBbCodeTwoColours_Baseline)->Apply(sizes);
BENCHMARK(BM_GenerateBbCodeThreeColours)->Apply(sizes);
BENCHMARK(BM_GenerateBbCodeThreeColours_Baseline)->Apply(sizes);
// Supplies main, which reads the library's flags; --benchmark_filter=GradientHtml, for example,
// runs only the benchmarks whose names match.
BENCHMARK_MAIN();
