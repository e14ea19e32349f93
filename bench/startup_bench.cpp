// SPDX-License-Identifier: MIT
// Start-up on X: the time from starting the program to its main window being mapped (the
// map notification seen on the root window), and the resident memory of the program idle
// soon after, against a bare QMainWindow of the same size holding one QLabel caption in the
// windows' font (startup_bare_window), started the same way: time and rss_bytes, each a
// ratio. Each repetition starts a fresh process; repetitions of the two are interleaved at
// random, and the medians are the figures. Needs a display with no window manager (Xvfb).
#include <benchmark/benchmark.h>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// How long a start may take before the run is called failed, and how long the program is
// left alone after its window is mapped before its memory is read.
constexpr auto startBound = std::chrono::seconds(10);
constexpr auto settle = std::chrono::milliseconds(300);

// Watches the root window for windows being mapped.
class MapWatcher {
public:
    MapWatcher() : connection_(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(connection_) != 0)
            return;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
        ok_ = true;
    }
    ~MapWatcher() { xcb_disconnect(connection_); }
    MapWatcher(const MapWatcher&) = delete;
    MapWatcher& operator=(const MapWatcher&) = delete;

    bool ok() const { return ok_; }

    // Forgets the notifications of earlier runs.
    void drain()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
            std::free(event);
    }

    // Waits for the next window to be mapped; false when none is within the bound.
    bool waitForMap(Clock::time_point deadline)
    {
        pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
        while (Clock::now() < deadline) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
                std::free(event);
                if (mapped)
                    return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            poll(&fd, 1, static_cast<int>(std::max<long long>(left.count(), 1)));
        }
        return false;
    }

private:
    xcb_connection_t* connection_;
    bool ok_ = false;
};

pid_t start(const char* program)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv{const_cast<char*>(program), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, program, &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

// The process's resident set in bytes, from /proc; 0 when it cannot be read.
double residentBytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) * 1024.0;
    return 0.0;
}

void startUp(benchmark::State& state, const char* program)
{
    // One connection for the whole run: with none left between two starts, Xvfb would reset.
    static MapWatcher watcher;
    if (!watcher.ok()) {
        state.SkipWithError("no X display (run under xvfb-run)");
        return;
    }
    double resident = 0.0;
    for (auto _ : state) {
        watcher.drain();
        const Clock::time_point begin = Clock::now();
        const pid_t pid = start(program);
        if (pid < 0) {
            state.SkipWithError("the program could not be started");
            break;
        }
        const bool mapped = watcher.waitForMap(begin + startBound);
        const Clock::time_point end = Clock::now();
        if (!mapped) {
            stop(pid);
            state.SkipWithError("no window was mapped");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        std::this_thread::sleep_for(settle);
        resident += residentBytes(pid);
        stop(pid);
    }
    state.counters["rss_bytes"] = benchmark::Counter(resident, benchmark::Counter::kAvgIterations);
}

void BM_StartUp(benchmark::State& state) { startUp(state, OMBRIX_PROGRAM); }
void BM_StartUp_Baseline(benchmark::State& state) { startUp(state, BARE_WINDOW_PROGRAM); }

BENCHMARK(BM_StartUp)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUp_Baseline)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// An earlier build of the program, started beside the two in the same run
// (--earlier=PROGRAM), so that a change is measured before and after on the same load.
std::string earlierProgram;

void BM_StartUp_Earlier(benchmark::State& state) { startUp(state, earlierProgram.c_str()); }

bool given(int argc, char** argv, const char* flag)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0)
            return true;
    return false;
}

// One start of the program or of the baseline ("program" or "baseline"), ended with SIGKILL as
// soon as its window is mapped, for a tool that times whole processes pair by pair.
int mapOnce(const char* which)
{
    MapWatcher watcher;
    if (!watcher.ok())
        return 2;
    const pid_t pid = start(std::strcmp(which, "baseline") == 0 ? BARE_WINDOW_PROGRAM : OMBRIX_PROGRAM);
    if (pid < 0)
        return 2;
    const bool mapped = watcher.waitForMap(Clock::now() + startBound);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return mapped ? 0 : 1;
}

} // namespace

// Unless told otherwise: 21 starts of each, interleaved at random. With --map-once program
// (or baseline): one start to the mapped window, and nothing else.
int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--map-once") == 0)
        return mapOnce(argv[2]);
    constexpr std::string_view earlierFlag = "--earlier=";
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::string_view(argv[i]).starts_with(earlierFlag))
            earlierProgram = argv[i] + earlierFlag.size();
        else
            args.push_back(argv[i]);
    }
    if (!earlierProgram.empty())
        benchmark::RegisterBenchmark("BM_StartUp_Earlier", BM_StartUp_Earlier)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    std::string repetitions = "--benchmark_repetitions=21";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    if (!given(argc, argv, "--benchmark_repetitions"))
        args.push_back(repetitions.data());
    if (!given(argc, argv, "--benchmark_enable_random_interleaving"))
        args.push_back(interleaving.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
