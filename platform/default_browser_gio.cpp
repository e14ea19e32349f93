// SPDX-License-Identifier: MIT
// The default browser on an XDG desktop: GIO's default application for text/html.
#include "platform/default_browser.h"

#include "core/browser_command.h"

#include <gio/gio.h>

#include <filesystem>
#include <memory>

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
        icon.file = text(file);
        g_free(file);
    }
    return icon;
}

} // namespace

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
        if (programExists(browser.path))
            browser.smallIcon = iconOf(app.get());
    } catch (...) {
        // Out of memory while copying the texts: the program goes on without a browser.
    }
    return browser;
}

} // namespace ombrix::platform
