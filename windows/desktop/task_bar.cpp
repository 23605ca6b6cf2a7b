// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The skip-task-bar state, set with xcb on the window's own X window.
#include "task_bar.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef KOBRINDALE_X11
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#endif

namespace kobrindale {

void keepOffTaskBar([[maybe_unused]] QWidget* window)
{
#ifdef KOBRINDALE_X11
    // Only the xcb platform talks to the window manager; Qt's offscreen platform offers an X11
    // interface too, without a window manager behind it.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    const auto atom = [connection](const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    };
    const xcb_atom_t skipTaskBar = atom("_NET_WM_STATE_SKIP_TASKBAR");
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, xcb_window_t(window->winId()),
                        atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 1, &skipTaskBar);
#endif
}

} // namespace kobrindale
