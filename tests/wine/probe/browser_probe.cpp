// SPDX-License-Identifier: MIT
// Runs the default-browser lookup once, as the program does at start, and prints what it
// found, one "name: value" line each, for the Wine test to compare:
//   class: the file class of .htm pages
//   command: the command registered for that class
//   path: the program's path cut from the command
//   icon: the small icon's width x height from GetIconInfo, or "none"
#include "platform/default_browser.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// Width and height of an icon's image; a monochrome icon's mask holds the image above its
// mask, so its bitmap is twice as high as the icon.
std::string iconSize(HICON icon)
{
    ICONINFO info{};
    if (!GetIconInfo(icon, &info))
        return "unreadable";
    BITMAP bitmap{};
    const HBITMAP shown = info.hbmColor != nullptr ? info.hbmColor : info.hbmMask;
    const bool read = GetObjectA(shown, sizeof bitmap, &bitmap) == sizeof bitmap;
    const LONG height = info.hbmColor != nullptr ? bitmap.bmHeight : bitmap.bmHeight / 2;
    if (info.hbmColor != nullptr)
        DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr)
        DeleteObject(info.hbmMask);
    if (!read)
        return "unreadable";
    return std::to_string(bitmap.bmWidth) + "x" + std::to_string(height);
}

} // namespace

int main()
{
    _setmode(_fileno(stdout), _O_BINARY);  // lines end in LF alone, as the test writes them
    const ombrix::platform::DefaultBrowser browser = ombrix::platform::lookUpDefaultBrowser();
    const HICON icon = static_cast<HICON>(browser.smallIcon.handle.get());
    std::printf("class: %s\ncommand: %s\npath: %s\nicon: %s\n", browser.fileClass.c_str(),
                browser.command.c_str(), browser.path.c_str(),
                icon != nullptr ? iconSize(icon).c_str() : "none");
    return 0;
}
