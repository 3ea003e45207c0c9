#include "X11ForegroundWindow.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <cstring>

namespace olvane {
namespace {

xcb_connection_t* Connection() {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_window_t Root(xcb_connection_t* connection) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    return xcb_setup_roots_iterator(setup).data->root;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const auto cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// A window-valued property of window, or 0.
xcb_window_t WindowProperty(xcb_connection_t* connection, xcb_window_t window, const char* name) {
    const xcb_atom_t atom = Atom(connection, name);
    if (atom == XCB_ATOM_NONE) {
        return 0;
    }
    const auto cookie = xcb_get_property(connection, 0, window, atom, XCB_ATOM_WINDOW, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    xcb_window_t value = 0;
    if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) >= 4) {
        value = *static_cast<xcb_window_t*>(xcb_get_property_value(reply));
    }
    std::free(reply);
    return value;
}

// A window manager that follows the desktop conventions runs.
bool ManagedDesktop(xcb_connection_t* connection) {
    return WindowProperty(connection, Root(connection), "_NET_SUPPORTING_WM_CHECK") != 0;
}

bool IsOwnMinimisedWindow(WindowHandle window) {
    for (const QWindow* own : QGuiApplication::topLevelWindows()) {
        if (own->handle() != nullptr && static_cast<WindowHandle>(own->winId()) == window) {
            return own->windowStates() & Qt::WindowMinimized;
        }
    }
    return false;
}

}  // namespace

WindowHandle X11ForegroundWindow::Get() {
    xcb_connection_t* connection = Connection();
    if (connection == nullptr) {
        return kNoWindow;
    }
    if (ManagedDesktop(connection)) {
        const xcb_window_t active =
            WindowProperty(connection, Root(connection), "_NET_ACTIVE_WINDOW");
        if (active != 0) {
            return active;
        }
    }
    xcb_get_input_focus_reply_t* focus =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    xcb_window_t window = focus != nullptr ? focus->focus : 0;
    std::free(focus);
    // None and PointerRoot name no window.
    return window > XCB_INPUT_FOCUS_POINTER_ROOT ? window : kNoWindow;
}

void X11ForegroundWindow::Set(WindowHandle window) {
    xcb_connection_t* connection = Connection();
    if (connection == nullptr || window == kNoWindow || IsOwnMinimisedWindow(window)) {
        // Activating the minimised main window would restore it; a minimised
        // window takes no input anyway.
        return;
    }
    const auto target = static_cast<xcb_window_t>(window);
    if (ManagedDesktop(connection)) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = target;
        event.type = Atom(connection, "_NET_ACTIVE_WINDOW");
        event.data.data32[0] = 2;  // from a pager: honoured without focus-stealing checks
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection, 0, Root(connection),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
    } else {
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, target, XCB_CURRENT_TIME);
    }
    xcb_flush(connection);
}

}  // namespace olvane
