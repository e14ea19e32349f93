// SPDX-License-Identifier: MIT
// The default browser on an XDG desktop: the default application for text/html, as GIO gives
// it; GIO itself is asked only where the lookup without it cannot be sure.
#include "platform/default_browser.h"

#include "core/browser_command.h"
#include "platform/colon_list.h"
#include "platform/gio_default_app.h"
#include "platform/xdg_default_app.h"

#include <glib.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace ombrix::platform {
namespace {

// An absolute path must name a file; any other is looked for the way a shell would (PATH).
bool programExists(const std::string& path)
{
    if (path.empty())
        return false;
    if (path.front() == '/') {
        std::error_code error;
        return std::filesystem::is_regular_file(path, error);
    }
    gchar* found = g_find_program_in_path(path.c_str());
    const bool exists = found != nullptr;
    g_free(found);
    return exists;
}

// Only a regular file is ever opened as the icon: a FIFO or a device named by Icon= would
// hold the start-up up for ever. stat() itself opens nothing.
bool isRegularFile(const std::string& path)
{
    struct stat status {};
    return !path.empty() && ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Where the symbolic link at `link` points, relative targets taken from its folder; empty
// when it is no link.
std::string linkTarget(const std::string& link)
{
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(link.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size())
        return {};
    target.resize(static_cast<std::size_t>(length));
    if (target.front() != '/')
        target = std::filesystem::path(link).parent_path() / target;
    return target;
}

// The first entry of PATH that holds something (a file or a link, dangling or not) named `name`.
std::string onPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    for (const std::string_view folder : colonSeparated(path != nullptr ? path : "")) {
        const std::string candidate = (folder.empty() ? std::string(".") : std::string(folder)) + "/" + name;
        struct stat status {};
        if (::lstat(candidate.c_str(), &status) == 0)
            return candidate;
    }
    return {};
}

BrowserIcon iconOf(const DesktopApp& app)
{
    BrowserIcon icon;
    icon.themeNames = app.iconNames;
    if (isRegularFile(app.iconPath))
        icon.file = app.iconPath;
    return icon;
}

DefaultApp defaultAppForHtml()
{
    constexpr const char* html = "text/html";
    DefaultApp found = xdgDefaultApp(html);
    return found.kind == DefaultApp::Kind::unsure ? gioDefaultApp(html) : found;
}

} // namespace

std::string sandboxProgram(const std::string& path)
{
    constexpr int maxLinks = 40;
    std::string program = path.empty() || path.front() == '/' || path.find('/') != std::string::npos
        ? path
        : onPath(path);
    if (program.empty())
        return path;
    for (int i = 0; i < maxLinks && !program.starts_with("/snap/"); ++i) {
        std::string target = linkTarget(program);
        if (target.empty())
            break;
        program = std::move(target);
    }
    return program;
}

DefaultBrowser lookUpDefaultBrowser() noexcept
{
    DefaultBrowser browser;
    try {
        const DefaultApp found = defaultAppForHtml();
        if (found.kind != DefaultApp::Kind::found)
            return browser;
        browser.fileClass = found.app.id;
        browser.command = found.app.commandline;
        browser.path = browserPath(browser.command);
        browser.desktopFile = found.app.filename;
        // The command line is kept as the desktop file has it: a Flatpak's "@@u %u @@" stays,
        // and the shell hands pages to that desktop file, so the document portal gets them.
        browser.sandbox = browserSandbox(browser.fileClass, browser.desktopFile, sandboxProgram(browser.path));
        if (programExists(browser.path))
            browser.smallIcon = iconOf(found.app);
    } catch (...) {
        browser = DefaultBrowser();  // out of memory while copying the texts: no browser
    }
    return browser;
}

} // namespace ombrix::platform
