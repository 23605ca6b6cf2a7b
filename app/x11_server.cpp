// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// A thread of its own connects, so that a server that never answers keeps no one waiting; the
// answer's words are those of the line the program says.
#include "x11_server.h"

#include <QRegularExpression>

#ifdef KOBRINDALE_X11
#include "standard_error.h"

#include <QDir>
#include <QFile>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <xcb/xcb.h>
#endif

namespace kobrindale {

// A live X server answers in milliseconds, under valgrind too.
constexpr int answerWithin = 5; // seconds

#ifdef KOBRINDALE_X11
std::shared_ptr<void> askX11Server(const QString& display, X11Answer& answer)
{
    auto asking = std::make_shared<std::promise<xcb_connection_t*>>();
    std::future<xcb_connection_t*> connecting = asking->get_future();
    std::thread([asking, name = display.toLocal8Bit(), screen = 0]() mutable {
        asking->set_value(xcb_connect(name.constData(), &screen));
    }).detach();
    if (connecting.wait_for(std::chrono::seconds(answerWithin)) == std::future_status::timeout) {
        const QString cookies =
            qEnvironmentVariable("XAUTHORITY", QDir::homePath() + "/.Xauthority");
        struct stat file;
        const bool endless = stat(QFile::encodeName(cookies), &file) == 0 && !S_ISREG(file.st_mode);
        answer = {endless ? X11Answer::EndlessCookieFile : X11Answer::Silent,
                  endless ? cookies : QString()};
        return nullptr;
    }
    xcb_connection_t* connection = connecting.get();
    const int error = xcb_connection_has_error(connection);
    answer.words = QString::fromLocal8Bit(heldStandardError().trimmed()); // libxcb's, if any
    answer.kind = error == 0                                ? X11Answer::Accepted
                  : error == XCB_CONN_CLOSED_PARSE_ERR      ? X11Answer::BadName
                  : error == XCB_CONN_CLOSED_INVALID_SCREEN ? X11Answer::NoSuchScreen
                  : answer.words.isEmpty()                  ? X11Answer::Unreachable
                                                            : X11Answer::Refused;
    return {connection, [](void* held) {
                xcb_disconnect(static_cast<xcb_connection_t*>(held));
            }};
}
#else // Windows and macOS: no X server to ask
std::shared_ptr<void> askX11Server(const QString&, X11Answer&)
{
    return nullptr;
}
#endif

QString whyX11(const QString& display, const X11Answer& answer)
{
    const qsizetype colon = display.lastIndexOf(u':'), dot = display.indexOf(u'.', colon);
    const bool screen = colon >= 0 && dot >= 0; // ":325.9" is the server ":325" and its screen 9
    const QString at = "the X server at " + (screen ? display.left(dot) : display);
    static const QRegularExpression cookie("(?i)author|key|protocol"); // a cookie's refusal
    switch (answer.kind) {
    case X11Answer::Accepted:
        return "the toolkit could not use " + at;
    case X11Answer::Refused:
        return at + " refused the connection (" + answer.words + ")" +
               (answer.words.contains(cookie)
                    ? ": XAUTHORITY or the cookie in it does not match the server's"
                    : "");
    case X11Answer::NoSuchScreen:
        return at + " has no screen " + (screen ? display.mid(dot + 1) : "0") + " (DISPLAY is " +
               display + ")";
    case X11Answer::BadName:
        return "DISPLAY \"" + display + "\" does not name an X server";
    case X11Answer::Silent:
        return at + " took the connection but did not answer in " + QString::number(answerWithin) +
               " s";
    case X11Answer::EndlessCookieFile:
        return "reading the X server's cookie from " + answer.words +
               " does not end: it is not a regular file";
    default:
        return at + " cannot be reached";
    }
}

} // namespace kobrindale
