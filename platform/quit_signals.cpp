// SPDX-License-Identifier: MIT
#include "platform/quit_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace ombrix::platform {
namespace {

int wakeUp[2] = {-1, -1};  // the signal handler writes into [1], the event loop reads [0]

extern "C" void onQuitSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(wakeUp[1], &byte, 1);
    errno = saved;
}

void drain(int fd)
{
    std::array<char, 64> bytes{};
    while (::read(fd, bytes.data(), bytes.size()) > 0) {
    }
}

// One pipe and one handler for the run; the handler only wakes the event loop.
bool installHandlers()
{
    if (wakeUp[0] >= 0)
        return true;
    if (::pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : {SIGTERM, SIGINT, SIGHUP, SIGQUIT})
        ::sigaction(number, &action, nullptr);
    return true;
}

} // namespace

void installQuitSignals(QWidget* mainWindow)
{
    if (!installHandlers())
        return;
    auto* notifier = new QSocketNotifier(wakeUp[0], QSocketNotifier::Read, mainWindow);
    QObject::connect(notifier, &QSocketNotifier::activated, mainWindow, [mainWindow] {
        drain(wakeUp[0]);
        mainWindow->close();
        // Closes whatever else is open, a modal dialog too, and ends every event loop.
        QCoreApplication::quit();
    });
}

} // namespace ombrix::platform
