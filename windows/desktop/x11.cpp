// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The program's own use of the X connection: the skip-task-bar state, and the guard, a native
// event filter that sees every event before the toolkit's xcb plugin (Qt 6.4 and 6.8 alike) acts
// on it, for three messages any client can send the windows.
//
// A SelectionRequest for MULTIPLE whose property holds an odd number of atoms: the plugin copies
// the whole property into room for the pairs it counts, overflowing the heap. It is refused, as
// the selection owner refuses a request it cannot serve.
// A ConfigureNotify sent by a client (SendEvent) claiming a size: the plugin takes the size as the
// window's own and asks for a backing store of that size, 17 GB for 65535x65535. A window
// manager sends one to tell where it moved the window, at the size it has: one outside the
// window's own bounds is corrected to the window's size, its place kept.
// WM_TAKE_FOCUS or _NET_WM_SYNC_REQUEST with a time later than the server's clock: the plugin
// keeps the latest time it is told for good, and the server ignores its later selection claims
// as coming from the future, so copying stops. The time is brought back to the server's clock.
#include "x11.h"

#ifdef KOBRINDALE_X11
#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#endif

namespace kobrindale {

#ifdef KOBRINDALE_X11
namespace {

// The connection the xcb platform reads, or none: Qt's offscreen platform offers an X11 interface
// too, with no window manager behind it and no events read from it.
xcb_connection_t* xcbConnection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return QGuiApplication::platformName() == QLatin1String("xcb") && x11 ? x11->connection()
                                                                          : nullptr;
}

xcb_intern_atom_cookie_t askAtom(xcb_connection_t* connection, const char* name)
{
    return xcb_intern_atom(connection, 0, std::strlen(name), name);
}

xcb_atom_t atomFrom(xcb_connection_t* connection, xcb_intern_atom_cookie_t asked)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, asked, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

class XGuard final : public QAbstractNativeEventFilter
{
public:
    // The atoms are asked for now and read when first needed, so that the window does not wait
    // on the server for them as it starts.
    explicit XGuard(xcb_connection_t* connection)
        : connection(connection), asked{askAtom(connection, "MULTIPLE"),
                                        askAtom(connection, "WM_PROTOCOLS"),
                                        askAtom(connection, "WM_TAKE_FOCUS"),
                                        askAtom(connection, "_NET_WM_SYNC_REQUEST")}
    {
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        const bool sent = event->response_type & 0x80; // by a client, with SendEvent
        switch (event->response_type & 0x7f) {
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE:
        case XCB_BUTTON_PRESS:
        case XCB_BUTTON_RELEASE:
        case XCB_MOTION_NOTIFY:
        case XCB_ENTER_NOTIFY:
        case XCB_LEAVE_NOTIFY:
            if (!sent)
                stamped(reinterpret_cast<xcb_key_press_event_t*>(event)->time);
            return false;
        case XCB_PROPERTY_NOTIFY:
            if (!sent)
                stamped(reinterpret_cast<xcb_property_notify_event_t*>(event)->time);
            return false;
        case XCB_SELECTION_REQUEST:
            return refusedMultiple(*reinterpret_cast<xcb_selection_request_event_t*>(event));
        case XCB_CONFIGURE_NOTIFY:
            if (sent)
                keepSize(*reinterpret_cast<xcb_configure_notify_event_t*>(event));
            return false;
        case XCB_CLIENT_MESSAGE:
            keepTime(*reinterpret_cast<xcb_client_message_event_t*>(event));
            return false;
        default:
            return false;
        }
    }

private:
    // The server's clock, as the newest time it stamped on an event, and the time since.
    void stamped(xcb_timestamp_t time)
    {
        newest = time;
        sinceNewest.start();
    }

    bool refusedMultiple(const xcb_selection_request_event_t& request)
    {
        if (request.target != atom(Multiple) || request.property == XCB_NONE)
            return false;
        xcb_get_property_reply_t* length = xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, request.requestor, request.property,
                             XCB_GET_PROPERTY_TYPE_ANY, 0, 0),
            nullptr);
        // Asked for none of the property, the server says how long it is.
        const bool leftOver = length && length->format == 32 && length->bytes_after % 8 != 0;
        std::free(length);
        if (!leftOver)
            return false;
        xcb_selection_notify_event_t refusal{};
        refusal.response_type = XCB_SELECTION_NOTIFY;
        refusal.time = request.time;
        refusal.requestor = request.requestor;
        refusal.selection = request.selection;
        refusal.target = request.target;
        refusal.property = XCB_NONE;
        char event[32] = {}; // as the protocol sends every event
        std::memcpy(event, &refusal, sizeof refusal);
        xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, event);
        xcb_flush(connection);
        return true;
    }

    static void keepSize(xcb_configure_notify_event_t& configure)
    {
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (!window->handle() || window->winId() != configure.window)
                continue;
            const qreal scale = window->devicePixelRatio();
            const QSize least = window->minimumSize() * scale;
            const QSize most = window->maximumSize() * scale;
            // A pixel either way, for rounding at fractional scales.
            const auto within = [](int claimed, int low, int high) {
                return claimed >= low - 1 && claimed <= high + 1;
            };
            if (within(configure.width, least.width(), most.width()) &&
                within(configure.height, least.height(), most.height()))
                return;
            const QSize size = window->size() * scale;
            configure.width = size.width();
            configure.height = size.height();
            return;
        }
    }

    void keepTime(xcb_client_message_event_t& message)
    {
        const xcb_atom_t protocol = message.data.data32[0];
        xcb_timestamp_t& time = message.data.data32[1];
        if (message.type != atom(Protocols) || message.format != 32 ||
            (protocol != atom(TakeFocus) && protocol != atom(SyncRequest)) ||
            time == XCB_CURRENT_TIME || !sinceNewest.isValid())
            return;
        // The server's clock counts milliseconds and wraps as these do; a second is allowed for
        // the way.
        const auto now = xcb_timestamp_t(newest + sinceNewest.elapsed());
        if (std::int32_t(time - now) > 1000)
            time = now;
    }

    enum Atom { Multiple, Protocols, TakeFocus, SyncRequest, Atoms };
    xcb_atom_t atom(Atom which)
    {
        if (!atomsRead) {
            for (int each = 0; each < Atoms; ++each)
                atoms[each] = atomFrom(connection, asked[each]);
            atomsRead = true;
        }
        return atoms[which];
    }

    xcb_connection_t* connection;
    xcb_intern_atom_cookie_t asked[Atoms];
    xcb_atom_t atoms[Atoms] = {};
    bool atomsRead = false;
    xcb_timestamp_t newest = XCB_CURRENT_TIME;
    QElapsedTimer sinceNewest;
};

} // namespace
#endif

void guardXConnection()
{
#ifdef KOBRINDALE_X11
    if (xcb_connection_t* connection = xcbConnection()) {
        static XGuard guard(connection);
        qGuiApp->installNativeEventFilter(&guard); // once: a filter installed again stays one
    }
#endif
}

void keepOffTaskBar([[maybe_unused]] QWidget* window)
{
#ifdef KOBRINDALE_X11
    if (xcb_connection_t* connection = xcbConnection()) {
        const xcb_intern_atom_cookie_t state = askAtom(connection, "_NET_WM_STATE");
        const xcb_atom_t skipTaskBar =
            atomFrom(connection, askAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"));
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, xcb_window_t(window->winId()),
                            atomFrom(connection, state), XCB_ATOM_ATOM, 32, 1, &skipTaskBar);
    }
#endif
}

} // namespace kobrindale
