// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The guard at the X connection: a native event filter, which sees every event before the
// toolkit's xcb plugin (Qt 6.4 and 6.8 alike) acts on it, for three messages any client can send
// the windows.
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
#include "x11_guard.h"

#ifdef KOBRINDALE_X11
#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#endif

namespace kobrindale {

#ifdef KOBRINDALE_X11
namespace {

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

class XGuard final : public QAbstractNativeEventFilter
{
public:
    explicit XGuard(xcb_connection_t* connection)
        : connection(connection), multiple(atomNamed(connection, "MULTIPLE")),
          protocols(atomNamed(connection, "WM_PROTOCOLS")),
          takeFocus(atomNamed(connection, "WM_TAKE_FOCUS")),
          syncRequest(atomNamed(connection, "_NET_WM_SYNC_REQUEST"))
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
        if (request.target != multiple || request.property == XCB_NONE)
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

    void keepTime(xcb_client_message_event_t& message) const
    {
        const xcb_atom_t protocol = message.data.data32[0];
        xcb_timestamp_t& time = message.data.data32[1];
        if (message.type != protocols || message.format != 32 ||
            (protocol != takeFocus && protocol != syncRequest) || time == XCB_CURRENT_TIME ||
            !sinceNewest.isValid())
            return;
        // The server's clock counts milliseconds and wraps as these do; a second is allowed for
        // the way.
        const auto now = xcb_timestamp_t(newest + sinceNewest.elapsed());
        if (std::int32_t(time - now) > 1000)
            time = now;
    }

    xcb_connection_t* connection;
    xcb_atom_t multiple, protocols, takeFocus, syncRequest;
    xcb_timestamp_t newest = XCB_CURRENT_TIME;
    QElapsedTimer sinceNewest;
};

} // namespace
#endif

void guardXConnection()
{
#ifdef KOBRINDALE_X11
    // Only the xcb platform reads an X connection's events; Qt's offscreen platform offers an
    // X11 interface too.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection())
        return;
    static XGuard guard(x11->connection());
    qGuiApp->installNativeEventFilter(&guard); // once: a filter installed again stays one
#endif
}

} // namespace kobrindale
