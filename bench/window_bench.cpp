// SPDX-License-Identifier: MIT
// The main window's hot paths, offscreen, each beside its baseline in the same run:
// - BM_CodeBoxFill: the generate action to the painted, filled code box, against
//   QPlainTextEdit::setPlainText of the same text (the memo the box used to be), painted;
// - BM_CtrlH: the action that Ctrl+H runs, with a text already typed, to the painted code box,
//   against the core's generation of the same letters alone;
// - BM_Copy and BM_CopyAsColouredText: the click to the clipboard holding the text, against
//   the core's generation of the same letters;
// - BM_SliderMove: one move of the thumb (handler and strip redraw), against a bare slider.
#include "mainwindow/frnOmbrix_unit.h"

#include "core/generator.h"
#include "platform/codepage.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>

#include <fstream>
#include <memory>
#include <string>

namespace {

void typeText(TfrmOmbrix& window, std::int64_t letters)
{
    QString text;
    while (text.size() < letters)
        text += QStringLiteral("Пример текста ");
    text.truncate(static_cast<qsizetype>(letters));
    window.edText->setText(text);
    window.edTextChange(window.edText);
}

std::unique_ptr<TfrmOmbrix> windowWithText(std::int64_t letters)
{
    auto window = std::make_unique<TfrmOmbrix>();
    window->show();
    typeText(*window, letters);
    return window;
}

// What the generator reads from the window in two-colour mode, with `letters` as the text.
ombrix::GeneratorInput generatorInput(const TfrmOmbrix& window, std::string_view letters)
{
    return {{window.begColor->color(), window.midColor->color(), window.endColor->color(), false,
             window.MiddleColorPos->value(), window.MiddleColorPos->maximum()},
            letters};
}

// Resident memory in MB: now, and the peak since the last reset.
double residentMb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(line.find(':') + 1)) / 1024.0;
    }
    return 0;
}

void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Resident memory above the shown, idle window with an empty text: at the peak and at the
// end of the loop (the text box holding the text included), and what the filled box keeps.
template <typename Fill>
void fillAndMeasure(benchmark::State& state, TfrmOmbrix& window, Fill fill)
{
    const double idle = residentMb("VmRSS:");
    typeText(window, state.range(0));
    const double withText = residentMb("VmRSS:");
    resetPeak();
    for (auto _ : state)
        fill();
    state.counters["peak_above_idle_MB"] = residentMb("VmHWM:") - idle;
    state.counters["above_idle_MB"] = residentMb("VmRSS:") - idle;
    state.counters["box_MB"] = residentMb("VmRSS:") - withText;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CodeBoxFill(benchmark::State& state)
{
    auto window = std::make_unique<TfrmOmbrix>();
    window->show();
    QCoreApplication::processEvents();
    fillAndMeasure(state, *window, [&] {
        window->GenHTML->trigger();
        window->memHTML->repaint();
    });
}

// The read-only memo with the box's settings, at the box's place, given the same text.
void BM_CodeBoxFill_Baseline(benchmark::State& state)
{
    auto window = std::make_unique<TfrmOmbrix>();
    window->show();
    typeText(*window, state.range(0));
    const std::string letters = ombrix::platform::toStdString(ombrix::platform::toCp1251(window->edText->text()));
    const QString code = ombrix::platform::fromCp1251(ombrix::generateCode(generatorInput(*window, letters), window->FColorFmt));
    window->edText->clear();
    auto* memo = new QPlainTextEdit(window->GroupBox2);
    memo->setGeometry(window->memHTML->geometry());
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->show();
    QCoreApplication::processEvents();
    fillAndMeasure(state, *window, [&] {
        memo->clear();
        memo->setPlainText(code);
        memo->repaint();
    });
}

void BM_CtrlH(benchmark::State& state)
{
    const auto window = windowWithText(state.range(0));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        window->GenHTML->trigger();
        window->memHTML->repaint();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Copy(benchmark::State& state)
{
    const auto window = windowWithText(state.range(0));
    window->GenHTML->trigger();
    for (auto _ : state)
        window->btnCopyHTML->click();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CopyAsColouredText(benchmark::State& state)
{
    const auto window = windowWithText(state.range(0));
    window->GenHTML->trigger();
    for (auto _ : state)
        window->CopyAsColouredText->trigger();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The core's generation of the same letters.
void coreGeneration(benchmark::State& state)
{
    const auto window = windowWithText(state.range(0));
    const std::string text = ombrix::platform::toStdString(ombrix::platform::toCp1251(window->edText->text()));
    const ombrix::GeneratorInput input = generatorInput(*window, text);
    for (auto _ : state)
        benchmark::DoNotOptimize(ombrix::generateCode(input, window->FColorFmt));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CtrlH_Baseline(benchmark::State& state) { coreGeneration(state); }
void BM_Copy_Baseline(benchmark::State& state) { coreGeneration(state); }
void BM_CopyAsColouredText_Baseline(benchmark::State& state) { coreGeneration(state); }

void BM_SliderMove(benchmark::State& state)
{
    const auto window = windowWithText(state.range(0));
    window->btnToggleOmbrixType->click();
    int position = 1;
    for (auto _ : state) {
        position = position % static_cast<int>(state.range(0)) + 1;
        window->MiddleColorPos->setValue(position);
        window->SampleImage->repaint();
    }
}

// A slider and a strip-sized widget of a plain window: no handler, an empty paint.
void BM_SliderMove_Baseline(benchmark::State& state)
{
    QWidget window;
    window.resize(229, 312);
    QSlider slider(Qt::Horizontal, &window);
    slider.setGeometry(11, 85, 207, 17);
    slider.setRange(1, static_cast<int>(state.range(0)));
    QWidget strip(&window);
    strip.setGeometry(18, 71, 193, 12);
    window.show();
    int position = 1;
    for (auto _ : state) {
        position = position % static_cast<int>(state.range(0)) + 1;
        slider.setValue(position);
        strip.repaint();
    }
}

} // namespace

BENCHMARK(BM_CodeBoxFill)->Arg(32767)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodeBoxFill_Baseline)->Arg(32767)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CtrlH)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CtrlH_Baseline)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Copy)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Copy_Baseline)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyAsColouredText)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyAsColouredText_Baseline)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SliderMove)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SliderMove_Baseline)->Arg(100)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
