// SPDX-License-Identifier: MIT
#pragma once

// Which display the program talks to, and one clear line instead of Qt's abort when none
// can be had.

#include <memory>
#include <string>
#include <string_view>

namespace ombrix::platform {

/** The variables that decide where the windows go. */
struct DisplayEnvironment {
    std::string qtPlatform;      // QT_QPA_PLATFORM
    std::string display;         // DISPLAY
    std::string waylandDisplay;  // WAYLAND_DISPLAY
    std::string sessionType;     // XDG_SESSION_TYPE
};

/** The variables as this process has them. */
DisplayEnvironment displayEnvironment();

/** The Qt platform to ask for, empty to leave the choice to Qt. On a Wayland session the
 *  windows go to XWayland ("xcb"), where a program may place its windows (the preview
 *  docks at the main window), unless the user has chosen a platform in QT_QPA_PLATFORM,
 *  or there is no X display to go to. */
std::string qtPlatformFor(const DisplayEnvironment& environment);

/** The line that says that no display is set and how to start `program` (as it was
 *  started) on a virtual one; empty when there is a display or a chosen Qt platform. */
std::string noDisplayMessage(std::string_view program, const DisplayEnvironment& environment);

/** While it lives, Qt's fatal error for a display or platform that cannot be opened ends
 *  the program with one line on stderr, naming `program` and what Qt found wrong, and exit
 *  status 1, instead of an abort and a core dump. Qt's messages about the platform are held
 *  meanwhile (the first is the reason of a failure) and passed on when it goes; the message
 *  handler before it is put back then. Made around the QApplication's construction; one at
 *  a time. */
class DisplayCheck {
public:
    explicit DisplayCheck(const char* program);
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    struct State;

private:
    std::unique_ptr<State> state_;
};

} // namespace ombrix::platform
