// SPDX-License-Identifier: MIT
// The generator's speed: letters and output bytes per second for one segment.
#include "core/code_types.h"
#include "core/generator.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void generateSegment(benchmark::State& state)
{
    std::string text;
    const std::string word = "\xCF\xF0\xE8\xEC\xE5\xF0 text, 100% ";  // "Пример" in the code page
    while (text.size() < static_cast<std::size_t>(state.range(0)))
        text += word;
    text.resize(static_cast<std::size_t>(state.range(0)));
    ombrix::GeneratorInput input;
    input.text = text;
    input.start = ombrix::rgb(255, 3, 128);
    input.end = ombrix::rgb(0, 250, 129);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string code = ombrix::generateCode(input, ombrix::htmlCodeType.colorFmt);
        bytes += code.size();
        benchmark::DoNotOptimize(code.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.SetLabel("items = letters, bytes = markup written");
}

} // namespace

BENCHMARK(generateSegment)->Arg(10)->Arg(1000)->Arg(32767)->Arg(100000)->Arg(1000000);
BENCHMARK_MAIN();
