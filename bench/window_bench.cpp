// SPDX-License-Identifier: MIT
// The main window's hot paths, offscreen: generating into the code box against Qt's own
// setPlainText of the same text, and one move of the slider's thumb.
#include "mainwindow/frnOmbrix_unit.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

namespace {

std::unique_ptr<TfrmOmbrix> windowWithText(int letters)
{
    auto window = std::make_unique<TfrmOmbrix>();
    window->edText->setMaxLength(letters);  // past the box's own limit, to measure long texts
    QString text;
    while (text.size() < letters)
        text += QStringLiteral("Пример текста ");
    text.truncate(letters);
    window->edText->setText(text);
    window->edTextChange(window->edText);
    return window;
}

void generateIntoCodeBox(benchmark::State& state)
{
    const auto window = windowWithText(static_cast<int>(state.range(0)));
    for (auto _ : state)
        window->GenHTML->trigger();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void setPlainTextOfTheSameCode(benchmark::State& state)
{
    const auto window = windowWithText(static_cast<int>(state.range(0)));
    window->GenHTML->trigger();
    const QString code = window->memHTML->toPlainText();
    for (auto _ : state) {
        window->memHTML->setPlainText(code);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void moveTheSliderThumb(benchmark::State& state)
{
    const auto window = windowWithText(100);
    window->btnToggleOmbrixType->click();
    int position = 1;
    for (auto _ : state) {
        position = position % 100 + 1;
        window->MiddleColorPos->setValue(position);
    }
}

} // namespace

BENCHMARK(generateIntoCodeBox)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(setPlainTextOfTheSameCode)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(moveTheSliderThumb)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
