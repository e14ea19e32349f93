// SPDX-License-Identifier: MIT
#include "core/browser_sandbox.h"

#include <algorithm>

namespace ombrix {
namespace {

// Tells from a browser's desktop file and program whether it runs as a snap or a Flatpak, and
// whether a snap is cut off from a given path. Everything is decided by comparing text; the disk
// is not consulted. The snap tests come first, the desktop file before the program, and a Flatpak
// is considered only when both give no name.
constexpr std::string_view snapdFolder = "/snapd/desktop/applications/";
constexpr std::string_view flatpakFolder = "/flatpak/exports/share/applications/";
constexpr std::string_view desktopSuffix = ".desktop";

bool isSnapName(std::string_view name)
{
    return !name.empty() && name.front() != '-' && name.back() != '-'
        && std::all_of(name.begin(), name.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

// The folder part of `path`, with its closing slash.
std::string_view folderOf(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

bool endsWith(std::string_view text, std::string_view end)
{
    // The size test has to come first, since the subtraction would wrap round for a text shorter
    // than `end`.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// "<snap>_<app>.desktop" in snapd's folder gives <snap>.
std::string snapOfDesktopFile(std::string_view id, std::string_view path)
{
    if (!endsWith(folderOf(path), snapdFolder) || !endsWith(id, desktopSuffix))
        return {};
    // The first underscore ends the name, so "firefox_firefox.desktop" gives "firefox".
    const std::size_t underscore = id.find('_');
    if (underscore == std::string_view::npos)
        return {};
    const std::string_view name = id.substr(0, underscore);
    return isSnapName(name) ? std::string(name) : std::string();
}

// "/snap/bin/<snap>[.<app>]" or "/snap/<snap>/<revision>/..." gives <snap>.
std::string snapOfProgram(std::string_view program)
{
    constexpr std::string_view snapRoot = "/snap/";
    constexpr std::string_view snapBin = "/snap/bin/";
    std::string_view name;
    // This prefix is tested before "/snap/", which it also begins with; the other way round,
    // "/snap/bin/firefox" would give the name "bin".
    if (program.starts_with(snapBin)) {
        name = program.substr(snapBin.size());
        if (name.find('/') != std::string_view::npos)
            return {};
        name = name.substr(0, name.find('.'));
    } else if (program.starts_with(snapRoot)) {
        name = program.substr(snapRoot.size());
        const std::size_t slash = name.find('/');
        if (slash == std::string_view::npos)
            return {};
        name = name.substr(0, slash);
    }
    // A program outside /snap/ leaves `name` empty, which `isSnapName` turns down.
    return isSnapName(name) ? std::string(name) : std::string();
}

bool isFlatpak(std::string_view path, std::string_view program)
{
    return endsWith(folderOf(path), flatpakFolder) || program == "flatpak" || endsWith(program, "/flatpak");
}

} // namespace

BrowserSandbox browserSandbox(std::string_view desktopId, std::string_view desktopPath, std::string_view program)
{
    std::string snap = snapOfDesktopFile(desktopId, desktopPath);
    if (snap.empty())
        snap = snapOfProgram(program);
    if (!snap.empty())
        return {SandboxKind::snap, std::move(snap)};
    if (isFlatpak(desktopPath, program)) {
        std::string_view id = desktopId;
        if (endsWith(id, desktopSuffix))
            id.remove_suffix(desktopSuffix.size());
        return {SandboxKind::flatpak, std::string(id)};
    }
    return {};
}

bool snapCannotRead(std::string_view path, std::string_view home)
{
    if (path == "/tmp" || path.starts_with("/tmp/"))
        return true;
    while (home.size() > 1 && home.back() == '/')
        home.remove_suffix(1);
    // The character after the home must be a slash, so that "/home/ann2/x" does not count as
    // inside "/home/ann". The home itself gives false too, as nothing follows it.
    if (home.empty() || home == "/" || !path.starts_with(home) || path.substr(home.size(), 1) != "/")
        return false;
    std::string_view rest = path.substr(home.size());
    // Looks for a dot right after a slash at any depth: "/docs/.x/y" matches at its second slash,
    // "/docs/a.txt" does not.
    for (std::size_t at = rest.find('/'); at != std::string_view::npos; at = rest.find('/', at + 1))
        if (at + 1 < rest.size() && rest[at + 1] == '.')
            return true;
    return false;
}

} // namespace ombrix
