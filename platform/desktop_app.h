// SPDX-License-Identifier: MIT
#pragma once

// A content type's default application on an XDG desktop, as GIO's desktop-file lookup gives
// it: the parts of it that the program uses.

#include <string>
#include <vector>

namespace ombrix::platform {

struct DesktopApp {
    std::string id;           // the desktop file's id ("firefox.desktop", "kde-konqueror.desktop")
    std::string commandline;  // its Exec value; empty where it has none
    std::string filename;     // the desktop file's path
    std::vector<std::string> iconNames;  // a themed icon's names, best first
    std::string iconPath;                // an icon file's path, made canonical as GIO makes it

    bool operator==(const DesktopApp&) const = default;
};

struct DefaultApp {
    enum class Kind {
        found,   // `app` is the default
        none,    // there is no default application
        unsure,  // only GIO can tell
    };
    Kind kind = Kind::unsure;
    DesktopApp app;

    bool operator==(const DefaultApp&) const = default;
};

} // namespace ombrix::platform
