// SPDX-License-Identifier: MIT
// The default browser on Windows: the registry's association of .htm pages and the
// program's first small icon.
#include "platform/default_browser.h"

#include "core/browser_command.h"

#include <windows.h>
#include <shellapi.h>

namespace ombrix::platform {
namespace {

// The key's default value; empty when the key or the value is missing or is no string.
std::string defaultValue(const std::string& key)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return {};
    std::string value;
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(handle, nullptr, nullptr, &type, nullptr, &size) == ERROR_SUCCESS
        && (type == REG_SZ || type == REG_EXPAND_SZ)) {
        value.resize(size);
        if (RegQueryValueExA(handle, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size)
            != ERROR_SUCCESS)
            value.clear();
        // The stored string may or may not end with its terminating zero.
        value.resize(value.find('\0') != std::string::npos ? value.find('\0') : value.size());
    }
    RegCloseKey(handle);
    return value;
}

BrowserIcon smallIconOf(const std::string& path)
{
    BrowserIcon icon;
    HICON small = nullptr;
    if (ExtractIconExA(path.c_str(), 0, nullptr, &small, 1) > 0 && small != nullptr)
        icon.handle = std::shared_ptr<void>(small, [](void* h) { DestroyIcon(static_cast<HICON>(h)); });
    return icon;
}

} // namespace

DefaultBrowser lookUpDefaultBrowser() noexcept
{
    DefaultBrowser browser;
    try {
        browser.fileClass = defaultValue(".htm");
        // No class, no command: HKEY_CLASSES_ROOT reads "\shell\open\command" as the key
        // "shell\open\command", which belongs to no class.
        if (!browser.fileClass.empty())
            browser.command = defaultValue(browser.fileClass + "\\shell\\open\\command");
        browser.path = browserPath(browser.command);
        browser.smallIcon = smallIconOf(browser.path);
    } catch (...) {
        // Out of memory while copying the texts: the program goes on without a browser.
    }
    return browser;
}

} // namespace ombrix::platform
