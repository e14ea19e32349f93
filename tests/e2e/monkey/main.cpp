// SPDX-License-Identifier: MIT
// The random user's run: the program's windows as the program starts them, then N seeded
// actions, each followed by its checks. A fault ends the run with its seed, its action's
// number and what did not hold; the same seed and number of actions repeat the run exactly.
// Usage: ombrix_monkey --seed S --actions N --code PATH_TO_OMBRIX_CODE --opened FILE [--verbose]
//   FILE is where the default browser records the pages it is given.
#include "monkey.h"
#include "oracle.h"

#include "app/application.h"
#include "mainwindow/main_window.h"
#include "platform/error_reporter.h"
#include "preview/DefBrowserIcon.h"
#include "preview/preview_window.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTest>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

using ombrix::mainwindow::MainWindow;
using ombrix::preview::PreviewWindow;

namespace {

// Ends the run when no action has finished for this long: the program no longer answers.
constexpr auto kHang = std::chrono::minutes(3);

std::atomic<long> finished{0};

void watch(std::uint64_t seed)
{
    long seen = -1;
    auto since = std::chrono::steady_clock::now();
    for (;;) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const long now = finished.load();
        if (now != seen) {
            seen = now;
            since = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - since > kHang) {
            std::fprintf(stderr, "seed %llu: FAULT at action %ld: the program did not answer for 3 minutes\n",
                         static_cast<unsigned long long>(seed), now + 1);
            std::_Exit(3);
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    ombrix::app::setUpApplication(application);
    QCommandLineParser parser;
    parser.addOptions({{QStringLiteral("seed"), QStringLiteral("seed"), QStringLiteral("S"), QStringLiteral("1")},
                       {QStringLiteral("actions"), QStringLiteral("actions"), QStringLiteral("N"), QStringLiteral("1000")},
                       {QStringLiteral("code"), QStringLiteral("ombrix-code"), QStringLiteral("PATH")},
                       {QStringLiteral("opened"), QStringLiteral("the browser's record"), QStringLiteral("FILE")},
                       {QStringLiteral("verbose"), QStringLiteral("print every action")}});
    parser.process(application);
    const std::uint64_t seed = parser.value(QStringLiteral("seed")).toULongLong();
    const long actions = parser.value(QStringLiteral("actions")).toLong();

    QString reported;
    ombrix::platform::setErrorSink([&reported](const QString& text) {
        if (reported.isEmpty())
            reported = text;
    });
    std::thread(watch, seed).detach();
    DefBrowserIcon::startUp();
    int status = 0;
    {
        MainWindow main;
        PreviewWindow preview(&main);
        main.setPreviewForm(&preview);
        main.show();
        if (!QTest::qWaitForWindowExposed(&main))
            qFatal("the main window was never shown");
        const monkey::Oracle oracle(parser.value(QStringLiteral("code")));
        monkey::Monkey user(main, preview, oracle, seed, parser.value(QStringLiteral("opened")));
        for (long i = 0; i < actions; ++i) {
            const bool held = user.step();
            finished = i + 1;
            if (parser.isSet(QStringLiteral("verbose")))
                std::printf("%ld: %s\n", i + 1, qPrintable(user.lastAction()));
            const QString fault = !reported.isEmpty() ? QStringLiteral("an error box: ") + reported : user.fault();
            if (!held || !reported.isEmpty()) {
                std::fprintf(stderr, "seed %llu: FAULT at action %ld (%s): %s\n", static_cast<unsigned long long>(seed),
                             i + 1, qPrintable(user.lastAction()), qPrintable(fault));
                status = 1;
                break;
            }
        }
        const monkey::Figures& figures = user.figures();
        std::printf("seed %llu: %ld actions, %ld checks, %ld faults (%ld outputs compared with ombrix-code's)\n",
                    static_cast<unsigned long long>(seed), figures.actions, figures.checks,
                    figures.faults + (status != 0 && figures.faults == 0 ? 1 : 0), figures.compared);
    }
    DefBrowserIcon::shutDown();
    return status;
}
