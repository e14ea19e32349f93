// SPDX-License-Identifier: MIT
#include "platform/gio_default_app.h"

#include "platform/loaded_library.h"

// The declarations only: every function is looked up in the loaded library, so that nothing
// of GIO is linked.
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <mutex>

namespace ombrix::platform {
namespace {

// Asks GIO for a content type's default application without linking to it. The first query loads
// the library and fills one table of function pointers that later queries share; a failed load is
// remembered too, and not tried again. Each query copies the texts and icon data out of GIO's
// objects into C++ strings, then drops its reference to the application. The library name
// therefore matters only until that first query.
const char* library = "libgio-2.0.so.0";

// The functions of GIO (and of GObject, which it brings) that the lookup calls.
struct Gio {
    // decltype does not evaluate its operand, so the header supplies the exact signature while no
    // reference to the symbol reaches the linker.
    decltype(&g_app_info_get_default_for_type) defaultForType = nullptr;
    decltype(&g_app_info_get_id) id = nullptr;
    decltype(&g_app_info_get_commandline) commandline = nullptr;
    decltype(&g_app_info_get_icon) icon = nullptr;
    decltype(&g_desktop_app_info_get_type) desktopAppInfoType = nullptr;
    decltype(&g_desktop_app_info_get_filename) filename = nullptr;
    decltype(&g_themed_icon_get_type) themedIconType = nullptr;
    decltype(&g_themed_icon_get_names) themedIconNames = nullptr;
    decltype(&g_file_icon_get_type) fileIconType = nullptr;
    decltype(&g_file_icon_get_file) fileIconFile = nullptr;
    decltype(&g_file_get_path) path = nullptr;
    decltype(&g_type_check_instance_is_a) isA = nullptr;
    decltype(&g_object_unref) unref = nullptr;

    bool load()
    {
        void* handle = ::dlopen(library, RTLD_NOW | RTLD_LOCAL);  // never closed: GObject types cannot be unloaded
        // The chain stops at the first symbol that fails to bind; gio() then returns null, so a
        // half-filled table is never used.
        return handle != nullptr && bindSymbol(handle, defaultForType, "g_app_info_get_default_for_type")
               && bindSymbol(handle, id, "g_app_info_get_id")
               && bindSymbol(handle, commandline, "g_app_info_get_commandline")
               && bindSymbol(handle, icon, "g_app_info_get_icon")
               && bindSymbol(handle, desktopAppInfoType, "g_desktop_app_info_get_type")
               && bindSymbol(handle, filename, "g_desktop_app_info_get_filename")
               && bindSymbol(handle, themedIconType, "g_themed_icon_get_type")
               && bindSymbol(handle, themedIconNames, "g_themed_icon_get_names")
               && bindSymbol(handle, fileIconType, "g_file_icon_get_type")
               && bindSymbol(handle, fileIconFile, "g_file_icon_get_file")
               && bindSymbol(handle, path, "g_file_get_path")
               && bindSymbol(handle, isA, "g_type_check_instance_is_a")
               && bindSymbol(handle, unref, "g_object_unref");
    }

    bool is(gpointer object, GType type) const
    {
        // An application may have no icon: null matches neither type in setIcon, which then leaves
        // both icon fields empty.
        return object != nullptr && isA(static_cast<GTypeInstance*>(object), type) != FALSE;
    }
};

// GIO, loaded once; null where it cannot be.
const Gio* gio()
{
    static std::once_flag once;
    static Gio functions;
    static bool loaded = false;
    std::call_once(once, [] { loaded = functions.load(); });
    return loaded ? &functions : nullptr;
}

std::string text(const char* value) { return value != nullptr ? std::string(value) : std::string(); }

void setIcon(const Gio& functions, GAppInfo* app, DesktopApp& found)
{
    GIcon* icon = functions.icon(app);
    if (functions.is(icon, functions.themedIconType())) {
        const gchar* const* names = functions.themedIconNames(reinterpret_cast<GThemedIcon*>(icon));
        for (; names != nullptr && *names != nullptr; ++names)
            found.iconNames.emplace_back(*names);
    } else if (functions.is(icon, functions.fileIconType())) {
        // The GFile is borrowed from the icon, but the path is a new string that must be freed; it
        // is null for a file without a local path.
        gchar* path = functions.path(functions.fileIconFile(reinterpret_cast<GFileIcon*>(icon)));
        found.iconPath = text(path);
        g_free(path);
    }
}

} // namespace

DefaultApp gioDefaultApp(const char* contentType)
{
    const Gio* functions = gio();
    if (functions == nullptr)
        return {DefaultApp::Kind::none, {}};
    // FALSE also admits applications that cannot open URIs. The result is a reference owned here,
    // hence the unref below.
    GAppInfo* app = functions->defaultForType(contentType, FALSE);
    if (app == nullptr)
        return {DefaultApp::Kind::none, {}};
    DefaultApp answer{DefaultApp::Kind::found, {}};
    // Copying can throw, and nothing may leave before the unref.
    try {
        answer.app.id = text(functions->id(app));
        answer.app.commandline = text(functions->commandline(app));
        if (functions->is(app, functions->desktopAppInfoType()))
            answer.app.filename = text(functions->filename(reinterpret_cast<GDesktopAppInfo*>(app)));
        setIcon(*functions, app, answer.app);
    } catch (...) {
        answer = {DefaultApp::Kind::none, {}};  // out of memory while copying the texts
    }
    functions->unref(app);
    return answer;
}

// Keeps the pointer, not a copy: the string must outlive the first load.
void setGioLibrary(const char* soname) { library = soname; }

} // namespace ombrix::platform
