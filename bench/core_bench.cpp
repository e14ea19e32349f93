// SPDX-License-Identifier: MIT
// The generator's speed against copying the same bytes: each BM_Generate... writes the whole
// code for a text of N letters into a new string; its _Baseline copies that very code into a
// new string with memcpy. Items are letters, bytes the markup written.
#include "core/code_types.h"
#include "core/generator.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Cyrillic, Latin, digits, blanks and a per cent sign, as a user types them.
std::string sampleText(std::size_t letters)
{
    std::string text;
    const std::string word = "\xCF\xF0\xE8\xEC\xE5\xF0 text, 100% ";  // "Пример" in the code page
    while (text.size() < letters)
        text += word;
    text.resize(letters);
    return text;
}

// Channels that change often (red, green), rarely (blue) and every way in three-colour mode.
ombrix::GeneratorInput sampleInput(const std::string& text, bool threeColour)
{
    ombrix::GeneratorInput input;
    input.text = text;
    input.start = ombrix::rgb(255, 3, 128);
    input.middle = ombrix::rgb(10, 171, 255);
    input.end = ombrix::rgb(0, 250, 129);
    input.threeColour = threeColour;
    input.maximum = static_cast<int>(text.size());
    input.position = (input.maximum - 1) / 2 + 1;
    return input;
}

void report(benchmark::State& state, std::size_t bytesPerRun)
{
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytesPerRun));
}

void generate(benchmark::State& state, std::string_view colorFmt, bool threeColour)
{
    const std::string text = sampleText(static_cast<std::size_t>(state.range(0)));
    const ombrix::GeneratorInput input = sampleInput(text, threeColour);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string code = ombrix::generateCode(input, colorFmt);
        bytes = code.size();
        benchmark::DoNotOptimize(code.data());
        benchmark::ClobberMemory();
    }
    report(state, bytes);
}

// The same output bytes copied into a fresh buffer: what writing them costs at the least.
void copy(benchmark::State& state, std::string_view colorFmt, bool threeColour)
{
    const std::string text = sampleText(static_cast<std::size_t>(state.range(0)));
    const std::string code = ombrix::generateCode(sampleInput(text, threeColour), colorFmt);
    for (auto _ : state) {
        const std::string fresh(code);
        benchmark::DoNotOptimize(fresh.data());
        benchmark::ClobberMemory();
    }
    report(state, code.size());
}

const std::string_view html = ombrix::htmlCodeType.colorFmt;
const std::string_view bbCode = ombrix::bbCodeType.colorFmt;

void BM_GenerateHtmlTwoColours(benchmark::State& s) { generate(s, html, false); }
void BM_GenerateHtmlTwoColours_Baseline(benchmark::State& s) { copy(s, html, false); }
void BM_GenerateHtmlThreeColours(benchmark::State& s) { generate(s, html, true); }
void BM_GenerateHtmlThreeColours_Baseline(benchmark::State& s) { copy(s, html, true); }
void BM_GenerateBbCodeTwoColours(benchmark::State& s) { generate(s, bbCode, false); }
void BM_GenerateBbCodeTwoColours_Baseline(benchmark::State& s) { copy(s, bbCode, false); }
void BM_GenerateBbCodeThreeColours(benchmark::State& s) { generate(s, bbCode, true); }
void BM_GenerateBbCodeThreeColours_Baseline(benchmark::State& s) { copy(s, bbCode, true); }

void sizes(benchmark::internal::Benchmark* b) { b->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000); }

} // namespace

BENCHMARK(BM_GenerateHtmlTwoColours)->Apply(sizes);
BENCHMARK(BM_GenerateHtmlTwoColours_Baseline)->Apply(sizes);
BENCHMARK(BM_GenerateHtmlThreeColours)->Apply(sizes);
BENCHMARK(BM_GenerateHtmlThreeColours_Baseline)->Apply(sizes);
BENCHMARK(BM_GenerateBbCodeTwoColours)->Apply(sizes);
BENCHMARK(BM_GenerateBbCodeTwoColours_Baseline)->Apply(sizes);
BENCHMARK(BM_GenerateBbCodeThreeColours)->Apply(sizes);
BENCHMARK(BM_GenerateBbCodeThreeColours_Baseline)->Apply(sizes);
BENCHMARK_MAIN();
