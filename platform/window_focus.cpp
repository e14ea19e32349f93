// SPDX-License-Identifier: MIT
#include "platform/window_focus.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#if QT_CONFIG(xcb) && __has_include(<xcb/xcb.h>)
#include "platform/loaded_library.h"

#include <xcb/xcb.h>
#define OMBRIX_X11_FOCUS
#endif

namespace ombrix::platform {

namespace {

#ifdef OMBRIX_X11_FOCUS
// libxcb is loaded with Qt's X11 platform: its function is looked up there, never linked, so
// that the program maps nothing more on another platform.
decltype(&xcb_set_input_focus) setInputFocus()
{
    static const auto function = [] {
        decltype(&xcb_set_input_focus) found = nullptr;
        void* handle = ::dlopen("libxcb.so.1", RTLD_NOW | RTLD_NOLOAD);
        return handle != nullptr && bindSymbol(handle, found, "xcb_set_input_focus") ? found : nullptr;
    }();
    return function;
}

// The request goes before the dialog's unmapping on the same connection, so the server moves
// the focus first and has none to take back from the dialog: the window manager, which would
// pick the next window by its own rules (openbox passes over a tool window such as the
// preview), is never asked.
void setFocusOn(QWindow& window)
{
    // The offscreen platform answers for X11 too, with a connection of its own and windows that
    // are none of the server's.
    if (QGuiApplication::platformName() != u"xcb")
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (const auto function = setInputFocus(); connection != nullptr && function != nullptr)
        function(connection, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(window.winId()), XCB_CURRENT_TIME);
}
#else
void setFocusOn(QWindow&) {}
#endif

} // namespace

void passFocusToOwner(QWidget& dialog)
{
    QWindow* shown = dialog.windowHandle();
    if (shown == nullptr || !dialog.isVisible() || !dialog.isActiveWindow())
        return;  // a dialog without the focus leaves it wherever it is, in another program too
    if (QWindow* owner = shown->transientParent(); owner != nullptr && owner->isVisible())
        setFocusOn(*owner);
}

} // namespace ombrix::platform
