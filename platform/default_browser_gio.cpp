// SPDX-License-Identifier: MIT
// The default browser on an XDG desktop: GIO's default application for text/html.
#include "platform/default_browser.h"

#include "core/browser_command.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace ombrix::platform {
namespace {

struct Unref {
    void operator()(gpointer object) const { g_object_unref(object); }
};

std::string text(const char* value) { return value != nullptr ? std::string(value) : std::string(); }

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
    std::string folders = path != nullptr ? path : "";
    for (std::size_t start = 0; start <= folders.size();) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
        struct stat status {};
        if (::lstat(candidate.c_str(), &status) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

BrowserIcon iconOf(GAppInfo* app)
{
    BrowserIcon icon;
    GIcon* gicon = g_app_info_get_icon(app);
    if (gicon == nullptr)
        return icon;
    if (G_IS_THEMED_ICON(gicon)) {
        const gchar* const* names = g_themed_icon_get_names(G_THEMED_ICON(gicon));
        for (; names != nullptr && *names != nullptr; ++names)
            icon.themeNames.emplace_back(*names);
    } else if (G_IS_FILE_ICON(gicon)) {
        gchar* file = g_file_get_path(g_file_icon_get_file(G_FILE_ICON(gicon)));
        if (isRegularFile(text(file)))
            icon.file = text(file);
        g_free(file);
    }
    return icon;
}

std::string desktopFileOf(GAppInfo* app)
{
    return G_IS_DESKTOP_APP_INFO(app) ? text(g_desktop_app_info_get_filename(G_DESKTOP_APP_INFO(app))) : std::string();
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
        const std::unique_ptr<GAppInfo, Unref> app(g_app_info_get_default_for_type("text/html", FALSE));
        if (!app)
            return browser;
        browser.fileClass = text(g_app_info_get_id(app.get()));
        browser.command = text(g_app_info_get_commandline(app.get()));
        browser.path = browserPath(browser.command);
        browser.desktopFile = desktopFileOf(app.get());
        // The command line is kept as the desktop file has it: a Flatpak's "@@u %u @@" stays,
        // and the shell hands pages to that desktop file, so the document portal gets them.
        browser.sandbox = browserSandbox(browser.fileClass, browser.desktopFile, sandboxProgram(browser.path));
        if (programExists(browser.path))
            browser.smallIcon = iconOf(app.get());
    } catch (...) {
        // Out of memory while copying the texts: the program goes on without a browser.
    }
    return browser;
}

} // namespace ombrix::platform
