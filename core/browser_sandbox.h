// SPDX-License-Identifier: MIT
#pragma once

// Whether the default browser runs in a sandbox that sees a file system of its own, told
// from what the browser lookup finds. A snap has a /tmp of its own and cannot read hidden
// folders of the home, so pages for it go where it can read them.

#include <string>
#include <string_view>

namespace ombrix {

enum class SandboxKind { none, snap, flatpak };

struct BrowserSandbox {
    SandboxKind kind = SandboxKind::none;
    std::string name;  // the snap's name, or the Flatpak application's id; empty for none

    bool operator==(const BrowserSandbox&) const = default;
};

/** The sandbox of the browser whose desktop file has the id `desktopId` (such as
 *  "firefox_firefox.desktop") and lies at `desktopPath`, and whose program, cut from its
 *  command, is `program` with its symbolic links followed as far as they lead into /snap/.
 *  A snap: the desktop file lies in snapd's folder (".../snapd/desktop/applications/") and
 *  its id is "<snap>_<app>.desktop", or the program lies under /snap/ ("/snap/bin/<snap>",
 *  "/snap/bin/<snap>.<app>", "/snap/<snap>/..."). A Flatpak: the desktop file lies in an
 *  exported folder (".../flatpak/exports/share/applications/") or the program is flatpak.
 *  A snap name is only taken when it is one that snapd allows (lower-case letters, digits
 *  and hyphens), so it is safe as a folder name. */
BrowserSandbox browserSandbox(std::string_view desktopId, std::string_view desktopPath, std::string_view program);

/** Whether a snap cannot read the file at `path` (UTF-8): a path under /tmp, whose /tmp is
 *  the snap's own, or in a hidden folder of the home `home` (or a hidden file there). */
bool snapCannotRead(std::string_view path, std::string_view home);

} // namespace ombrix
