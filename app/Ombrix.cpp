// SPDX-License-Identifier: MIT
// The program: start-up and shutdown order.
#include "app/application.h"
#include "mainwindow/main_window.h"
#include "platform/display.h"
#include "platform/page_folders.h"
#include "platform/quit_signals.h"
#include "preview/DefBrowserIcon.h"

#include <QApplication>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

using ombrix::mainwindow::MainWindow;
using ombrix::preview::PreviewWindow;

namespace {

// The command line that Qt sees: the program's own, plus the platform chosen for this
// display (on a Wayland session, XWayland). Qt keeps it for the whole run.
std::vector<char*> qtArguments(int argc, char* argv[], std::string& platform)
{
    std::vector<char*> arguments(argv, argv + argc);
    platform = ombrix::platform::qtPlatformFor(ombrix::platform::displayEnvironment());
    static char platformOption[] = "-platform";
    if (!platform.empty()) {
        arguments.push_back(platformOption);
        arguments.push_back(platform.data());
    }
    arguments.push_back(nullptr);
    return arguments;
}

} // namespace

int main(int argc, char* argv[])
{
    const char* program = argc > 0 ? argv[0] : "ombrix";
    const std::string noDisplay = ombrix::platform::noDisplayMessage(program, ombrix::platform::displayEnvironment());
    if (!noDisplay.empty()) {
        std::fprintf(stderr, "%s\n", noDisplay.c_str());
        return 1;
    }
    std::string platform;
    std::vector<char*> arguments = qtArguments(argc, argv, platform);
    int qtArgc = static_cast<int>(arguments.size()) - 1;
    std::optional<QApplication> started;
    {
        const ombrix::platform::DisplayCheck check(program);
        started.emplace(qtArgc, arguments.data());
    }
    QApplication& application = *started;
    ombrix::app::setUpApplication(application);
    DefBrowserIcon::startUp();  // before any window: both preview buttons draw its icon
    ombrix::platform::removeAbandonedPages();  // where the browser's pages go is known now

    int result = 0;
    {
        MainWindow frmOmbrix;
        frmOmbrix.makePreviewWhenShown();  // at the first click of btnPreview; it deletes it
        // Ending the session closes the program as the close box does, so the pages go too.
        ombrix::platform::installQuitSignals(&frmOmbrix);
        frmOmbrix.show();
        result = application.exec();
    }  // the main window deletes the preview window first (it deletes the pages), then goes
    DefBrowserIcon::shutDown();
    return result;
}
