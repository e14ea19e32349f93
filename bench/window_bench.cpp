// SPDX-License-Identifier: MIT
// The main window's hot paths, each beside its baseline in the same run, on the platform that
// QT_QPA_PLATFORM names (offscreen when it names none; bench/ratios.py also runs them on xcb
// under Xvfb with a window manager, as a user meets them). The paths that build large
// buffers run with a warm heap (as the last iteration left it) and a cold one (the heap's
// free memory handed back to the system before each iteration, malloc_trim(0), so that each
// fresh buffer is faulted in page by page as on a user's first press):
// - BM_CodeBoxFill: the generate action to the painted, filled code box, against
//   QPlainTextEdit::setPlainText of the same text (the memo the box used to be), painted;
// - BM_CtrlH: the action that Ctrl+H runs, with a text already typed, to the painted code box,
//   against the core's generation of the same letters alone;
// - BM_Copy and BM_CopyAsColouredText: the click to the clipboard holding the text, against
//   the core's generation of the same letters;
// - BM_SliderMove: one move of the thumb (handler and strip redraw), against a bare slider;
// - BM_TextBoxKeystroke: one letter typed into the focused box holding a million letters, to
//   the handled event and the repaint, against a bare QLineEdit (the box it used to be);
// - BM_TextBoxIdle: the process's CPU time over three seconds while the caret blinks in the
//   focused box holding a million letters (the time column), against a bare QLineEdit;
// - BM_TextBoxPastes: thirty pastes of a million letters over each other, resident memory
//   after them (rss_bytes, above the idle window) against the first paste alone; the last
//   steps must still undo;
// - BM_PreviewPage: the preview's "Просмотр" click to the page in its file and the opener
//   started (a stand-in that does nothing, started as the shell starts xdg-open), against
//   `ombrix-code --page` run as a process on the same letters, colours and page font.
#include "mainwindow/main_window.h"

#include "core/colour.h"
#include "core/generator.h"
#include "platform/codepage.h"
#include "platform/shell.h"
#include "platform/shell_spawn.h"
#include "platform/temp_pages.h"
#include "preview/preview_window.h"
#include "widgets/panel.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <fstream>
#include <limits>
#include <memory>
#include <string>

using ombrix::mainwindow::MainWindow;
using ombrix::preview::PreviewWindow;

extern char** environ;

namespace {

QString sampleText(std::int64_t letters, const QString& words = QStringLiteral("Пример текста "))
{
    return words.repeated(static_cast<qsizetype>(letters / words.size() + 1)).left(static_cast<qsizetype>(letters));
}

void typeText(MainWindow& window, std::int64_t letters)
{
    window.edText->setText(sampleText(letters));
    window.edTextChange(window.edText);
}

std::unique_ptr<MainWindow> windowWithText(std::int64_t letters)
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    typeText(*window, letters);
    return window;
}

// What the generator reads from the window in two-colour mode, with `letters` as the text.
ombrix::GeneratorInput generatorInput(const MainWindow& window, std::string_view letters)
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

// Hands the heap's free pages back, so that what earlier benchmarks freed does not hide growth.
void releaseFreeMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

enum class Heap { warm, cold };

// Runs `step` once an iteration; with a cold heap, the free memory is handed back before each
// one, outside the timing.
template <typename Step>
void iterate(benchmark::State& state, Heap heap, Step step)
{
    for (auto _ : state) {
        if (heap == Heap::cold) {
            state.PauseTiming();
            releaseFreeMemory();
            state.ResumeTiming();
        }
        step();
    }
}

// Resident memory above the shown, idle window with an empty text: at the peak and at the
// end of the loop (the text box holding the text included), and what the filled box keeps.
template <typename Fill>
void fillAndMeasure(benchmark::State& state, Heap heap, MainWindow& window, Fill fill)
{
    const double idle = residentMb("VmRSS:");
    typeText(window, state.range(0));
    const double withText = residentMb("VmRSS:");
    resetPeak();
    iterate(state, heap, fill);
    state.counters["peak_above_idle_MB"] = residentMb("VmHWM:") - idle;
    state.counters["above_idle_MB"] = residentMb("VmRSS:") - idle;
    state.counters["box_MB"] = residentMb("VmRSS:") - withText;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CodeBoxFill(benchmark::State& state, Heap heap)
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    QCoreApplication::processEvents();
    fillAndMeasure(state, heap, *window, [&] {
        window->GenHTML->trigger();
        window->codeBox->repaint();
    });
}

// The read-only memo with the box's settings, at the box's place, given the same text.
void BM_CodeBoxFill_Baseline(benchmark::State& state, Heap heap)
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    typeText(*window, state.range(0));
    const std::string letters = ombrix::platform::toStdString(ombrix::platform::toCp1251(window->edText->text()));
    const QString code = ombrix::platform::fromCp1251(ombrix::generateCode(generatorInput(*window, letters), window->codeType->colorFmt));
    window->edText->clear();
    auto* memo = new QPlainTextEdit(window->codeGroup);
    memo->setGeometry(window->codeBox->geometry());
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->show();
    QCoreApplication::processEvents();
    fillAndMeasure(state, heap, *window, [&] {
        memo->clear();
        memo->setPlainText(code);
        memo->repaint();
    });
}

void BM_CtrlH(benchmark::State& state, Heap heap)
{
    const auto window = windowWithText(state.range(0));
    QCoreApplication::processEvents();
    iterate(state, heap, [&] {
        window->GenHTML->trigger();
        window->codeBox->repaint();
    });
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Copy(benchmark::State& state, Heap heap)
{
    const auto window = windowWithText(state.range(0));
    window->GenHTML->trigger();
    iterate(state, heap, [&] { window->btnCopyHTML->click(); });
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CopyAsColouredText(benchmark::State& state, Heap heap)
{
    const auto window = windowWithText(state.range(0));
    window->GenHTML->trigger();
    iterate(state, heap, [&] { window->CopyAsColouredText->trigger(); });
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The core's generation of the same letters.
void coreGeneration(benchmark::State& state, Heap heap)
{
    const auto window = windowWithText(state.range(0));
    const std::string text = ombrix::platform::toStdString(ombrix::platform::toCp1251(window->edText->text()));
    const ombrix::GeneratorInput input = generatorInput(*window, text);
    iterate(state, heap, [&] { benchmark::DoNotOptimize(ombrix::generateCode(input, window->codeType->colorFmt)); });
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CtrlH_Baseline(benchmark::State& state, Heap heap) { coreGeneration(state, heap); }
void BM_Copy_Baseline(benchmark::State& state, Heap heap) { coreGeneration(state, heap); }
void BM_CopyAsColouredText_Baseline(benchmark::State& state, Heap heap) { coreGeneration(state, heap); }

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

// --- the text box at a million letters ------------------------------------------------------------

// Gives `box` the keyboard focus in its shown window; false when the platform would not within
// two seconds (on X11 the window manager activates the window in its own time).
bool focusBox(QWidget* window, QWidget* box)
{
    window->show();
    window->activateWindow();
    box->setFocus();
    QElapsedTimer waited;
    waited.start();
    QCoreApplication::processEvents();
    while (!box->hasFocus() && waited.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        box->setFocus();
    }
    return box->hasFocus();
}

// One letter typed into `box` as the keyboard sends it, to the painted result.
void typeLetter(QWidget* box)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(box, &press);
    QApplication::sendEvent(box, &release);
    QCoreApplication::processEvents();
}

// A bare QLineEdit with the text box's place and settings, holding `letters` letters.
std::unique_ptr<QLineEdit> bareLineEdit(QWidget& window, std::int64_t letters)
{
    window.resize(229, 312);
    auto edit = std::make_unique<QLineEdit>(&window);
    edit->setGeometry(6, 45, 216, 21);
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setText(sampleText(letters));
    return edit;
}

void BM_TextBoxKeystroke(benchmark::State& state)
{
    const auto window = windowWithText(state.range(0));
    if (!focusBox(window.get(), window->edText))
        state.SkipWithError("the text box did not take the focus");
    window->edText->setCursorPosition(static_cast<std::size_t>(state.range(0) / 2));
    for (auto _ : state)
        typeLetter(window->edText);
}

void BM_TextBoxKeystroke_Baseline(benchmark::State& state)
{
    QWidget window;
    const auto edit = bareLineEdit(window, state.range(0));
    if (!focusBox(&window, edit.get()))
        state.SkipWithError("the line edit did not take the focus");
    edit->setCursorPosition(static_cast<int>(state.range(0) / 2));
    for (auto _ : state)
        typeLetter(edit.get());
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs the event loop for three seconds; the iteration's time is the CPU time it took.
void idleWithCaret(benchmark::State& state)
{
    constexpr int idleMs = 3000;
    for (auto _ : state) {
        const double before = cpuSeconds();
        QElapsedTimer clock;
        clock.start();
        QEventLoop loop;
        QTimer::singleShot(idleMs, &loop, &QEventLoop::quit);
        loop.exec();
        const double used = cpuSeconds() - before;
        state.SetIterationTime(used);
        state.counters["cpu_percent_of_a_core"] = 100.0 * used / (static_cast<double>(clock.elapsed()) / 1000.0);
    }
}

void BM_TextBoxIdle(benchmark::State& state)
{
    const auto window = windowWithText(state.range(0));
    if (!focusBox(window.get(), window->edText))
        state.SkipWithError("the text box did not take the focus");
    idleWithCaret(state);
}

void BM_TextBoxIdle_Baseline(benchmark::State& state)
{
    QWidget window;
    const auto edit = bareLineEdit(window, state.range(0));
    if (!focusBox(&window, edit.get()))
        state.SkipWithError("the line edit did not take the focus");
    idleWithCaret(state);
}

// `pastes` pastes of a million letters over each other, two texts in turn, as a user makes them.
void pasteOverEachOther(benchmark::State& state, int pastes)
{
    const QString texts[] = {sampleText(state.range(0)), sampleText(state.range(0), QStringLiteral("Другой текст "))};
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<MainWindow>();
        focusBox(window.get(), window->edText);
        releaseFreeMemory();
        const double idle = residentMb("VmRSS:");
        double first = 0;
        state.ResumeTiming();
        for (int paste = 0; paste < pastes; ++paste) {
            QApplication::clipboard()->setText(texts[paste % 2]);
            window->edText->selectAll();
            window->edText->paste();
            if (paste == 0)
                first = residentMb("VmRSS:") - idle;
        }
        state.PauseTiming();
        const double last = residentMb("VmRSS:") - idle;
        state.counters["rss_bytes"] = last * 1024 * 1024;
        state.counters["above_first_paste_MB"] = last - first;
        // The recent steps still undo: back over the last two pastes, then forward again.
        window->edText->undo();
        window->edText->undo();
        const bool undone = window->edText->text() == (pastes >= 3 ? texts[(pastes - 3) % 2] : QString());
        window->edText->redo();
        window->edText->redo();
        if (!undone || window->edText->text() != texts[(pastes - 1) % 2])
            state.SkipWithError("the recent pastes did not undo");
        window.reset();
        QApplication::clipboard()->clear();
        state.ResumeTiming();
    }
}

void BM_TextBoxPastes(benchmark::State& state) { pasteOverEachOther(state, 30); }
void BM_TextBoxPastes_Baseline(benchmark::State& state) { pasteOverEachOther(state, 1); }

// The desktop's shell as far as the start of the opener: the stand-in /bin/true, started the
// way the shell starts xdg-open, handed the page's address.
class StandInShell final : public ombrix::platform::Shell {
public:
    void open(const QByteArray&) override {}
    void openUrl(const QUrl& url) override { ombrix::platform::spawnDetached(QStringLiteral("/bin/true"), url.toEncoded()); }
};

QString hex(ombrix::TColor colour)
{
    return QString::asprintf("%02X%02X%02X", ombrix::red(colour), ombrix::green(colour), ombrix::blue(colour));
}

void BM_PreviewPage(benchmark::State& state, Heap heap)
{
    const auto window = windowWithText(state.range(0));
    window->GenHTML->trigger();
    PreviewWindow preview(window.get());
    window->setPreviewForm(&preview);
    StandInShell shell;
    ombrix::platform::setShell(&shell);
    QTemporaryDir folder;  // the pages' folder, of the benchmark's own
    const QByteArray oldFolder = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(folder.path()));
    std::int64_t bytes = 0;
    iterate(state, heap, [&] {
        preview.ViewBtn->click();
        state.PauseTiming();
        for (QDirIterator page(folder.path(), {QStringLiteral("Omb*.htm")}, QDir::Files, QDirIterator::Subdirectories); page.hasNext();)
            bytes += page.nextFileInfo().size();
        preview.FormDestroy(&preview);  // the pages go, so that a long run does not fill the folder
        state.ResumeTiming();
    });
    qputenv("TMPDIR", oldFolder);
    ombrix::platform::setShell(nullptr);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(bytes);
}

// ombrix-code --page with the window's colours and the preview's page font, the letters on
// its standard input, as a script would run it: a fresh process, whose heap is cold either way.
void BM_PreviewPage_Baseline(benchmark::State& state, Heap)
{
    const auto window = windowWithText(state.range(0));
    PreviewWindow preview(window.get());
    QTemporaryDir folder;
    const QString letters = folder.filePath(QStringLiteral("letters.txt"));
    QFile input(letters);
    if (!input.open(QIODevice::WriteOnly) || input.write(window->edText->text().toUtf8()) < 0) {
        state.SkipWithError("cannot write the letters");
        return;
    }
    input.close();
    const QFont font = preview.FontPanel->font();
    const QByteArray size = QByteArray::number(font.pointSize() > 0 ? font.pointSize() : qRound(font.pixelSize() * 72.0 / 96.0));
    const QByteArray arguments[] = {OMBRIX_CODE_PROGRAM, "--page", QFile::encodeName(folder.filePath(QStringLiteral("page.htm"))),
                                    "--from", hex(window->begColor->color()).toLatin1(), "--to",
                                    hex(window->endColor->color()).toLatin1(), "--font", font.family().toUtf8(), "--size", size};
    std::vector<char*> argv;
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    argv.push_back(nullptr);
    const QByteArray inputPath = QFile::encodeName(letters);
    std::int64_t bytes = 0;
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, inputPath.constData(), O_RDONLY, 0);
        pid_t pid = -1;
        int status = 0;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0 || waitpid(pid, &status, 0) != pid
            || status != 0)
            state.SkipWithError("ombrix-code failed");
        posix_spawn_file_actions_destroy(&actions);
        bytes += QFileInfo(folder.filePath(QStringLiteral("page.htm"))).size();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(bytes);
}

} // namespace

// Each path that builds large buffers with a warm and a cold heap, beside its baseline.
#define HEAPS(name, ...)                                                                                              \
    BENCHMARK_CAPTURE(name, warm, Heap::warm)__VA_ARGS__;                                                             \
    BENCHMARK_CAPTURE(name, cold, Heap::cold)__VA_ARGS__;                                                             \
    BENCHMARK_CAPTURE(name##_Baseline, warm, Heap::warm)__VA_ARGS__;                                                  \
    BENCHMARK_CAPTURE(name##_Baseline, cold, Heap::cold)__VA_ARGS__

HEAPS(BM_CodeBoxFill, ->Arg(32767)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond));
HEAPS(BM_CtrlH, ->Arg(1000000)->Unit(benchmark::kMillisecond));
HEAPS(BM_Copy, ->Arg(1000000)->Unit(benchmark::kMillisecond));
HEAPS(BM_CopyAsColouredText, ->Arg(1000000)->Unit(benchmark::kMillisecond));
HEAPS(BM_PreviewPage, ->Arg(1000000)->UseRealTime()->Unit(benchmark::kMillisecond));
BENCHMARK(BM_SliderMove)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SliderMove_Baseline)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextBoxKeystroke)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextBoxKeystroke_Baseline)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextBoxIdle)->Arg(1000000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextBoxIdle_Baseline)->Arg(1000000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextBoxPastes)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextBoxPastes_Baseline)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::AddCustomContext("platform", QGuiApplication::platformName().toStdString());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
