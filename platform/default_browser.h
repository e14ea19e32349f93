// SPDX-License-Identifier: MIT
#pragma once

// The system's association of .htm pages with a web browser. Free of Qt: one
// implementation reads the Windows registry, the other the XDG desktop's lists as GIO does.

#include "core/browser_sandbox.h"

#include <memory>
#include <string>
#include <vector>

namespace ombrix::platform {

/** Where the browser's small icon comes from; empty when there is none. */
struct BrowserIcon {
    std::vector<std::string> themeNames;  // names in the desktop's icon theme, best first
    std::string file;                     // an icon file
    std::shared_ptr<void> handle;         // a system icon handle (HICON), released with the last copy

    bool empty() const { return themeNames.empty() && file.empty() && !handle; }
};

/** The default browser as the system registers it for .htm pages. */
struct DefaultBrowser {
    std::string fileClass;  // the file class of .htm pages (GIO: the application's id)
    std::string command;    // the command that opens such pages (GIO: its command line)
    std::string path;       // the program's path, cut from the command
    BrowserIcon smallIcon;  // empty when the path names no existing program or it has no icon
    std::string desktopFile;        // GIO: the desktop file's path; empty elsewhere
    ombrix::BrowserSandbox sandbox;  // a snap or a Flatpak, told from the above
};

/** The program that `path` (cut from the browser's command) names, found on PATH when it is
 *  a bare name, with its symbolic links followed until they lead under /snap/ or end; the
 *  path as found when it names nothing. A link into /snap/bin is not followed further, since
 *  every program there is a link to snapd's own launcher. */
std::string sandboxProgram(const std::string& path);

/** Looks the default browser up. Never fails: whatever cannot be read stays empty. */
DefaultBrowser lookUpDefaultBrowser() noexcept;

} // namespace ombrix::platform
