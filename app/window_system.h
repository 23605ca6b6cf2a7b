// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// What the program finds and tells the toolkit as it starts, and the one true line, rather than
// the toolkit's abort or a hang, when no window can open.
#pragma once

#include <QStringList>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace kobrindale {

// QT_QPA_PLATFORM, XDG_SESSION_TYPE, WAYLAND_DISPLAY and DISPLAY, as the program found them.
struct DesktopSession
{
    QString qtPlatform, sessionType, waylandDisplay, x11Display;
    bool wayland() const { return sessionType == u"wayland" || !waylandDisplay.isEmpty(); }
};

// QT_QPA_PLATFORM where the user set none: on a Wayland session with an X server, X11 first, as
// only there are the windows placed where the program puts them; "" leaves the toolkit's choice.
QString platformsChosen(const DesktopSession& session);

// The platforms the toolkit tries, in order, each once, read as it reads them.
struct PlatformTried
{
    QString name, key, entry; // key: the name in lower case; entry: with its arguments
    bool named = true;        // by the user, not chosen for them
};
std::vector<PlatformTried> platformsTried(const DesktopSession& session);

// The X server's answer.
struct X11Answer
{
    enum Kind { Accepted, Unreachable, Refused, NoSuchScreen, BadName, Silent, EndlessCookieFile };
    static constexpr int within = 5; // seconds; a live server answers in milliseconds, valgrind too
    Kind kind = Unreachable;
    QString words; // the server's refusal, or the cookie file that does not end
    bool keepsToolkitWaiting() const { return kind == Silent || kind == EndlessCookieFile; }
};

// The answer of the X server at `display`, within X11Answer::within: libxcb, and the toolkit with
// it, waits for ever on a server that takes the connection and never answers, and on a cookie
// file that does not end. The connection is held while the result lives: an X server resets as
// its last client leaves, and turns away one that connects just then.
std::shared_ptr<void> askX11Server(const QString& display, X11Answer& answer);

// A watch on the toolkit starting on the X server at `display`: should it not have started within
// a second, the server is asked, and `keepsWaiting` called, on the watch's own thread, with an
// answer that would keep the toolkit waiting. A start that takes the usual milliseconds costs no
// question. The toolkit has started once the watch ends.
class X11Watch
{
public:
    X11Watch(const QString& display, void (*keepsWaiting)(const X11Answer&));
    ~X11Watch();

private:
    std::promise<void> m_started;
    std::shared_ptr<void> m_connection; // the question's, held until the toolkit has its own
    std::thread m_watching;
};

// The platforms the toolkit has: the keys of the plugins in the folders it loads them from.
QStringList installedPlatforms();

// From now on, what is written to standard error is held, to make way for the one line. It is
// said should the process end first: at exit, on an abort or a trap (GLib's error), or at a
// sanitizer's report.
void holdStandardError();

// Standard error as it was, and what was held said on it, or dropped. System calls alone: it
// serves signal handlers too.
void releaseStandardError(bool say);

// What was found as the toolkit started, or gave up.
struct Found
{
    X11Answer x11;
    QStringList toolkitPlatforms; // those the toolkit has, where none started
    QString platform, gaveUp;     // the one that started; the toolkit's words if it gave up then
    int depth = 0;                // of its screen, in bits; 0 where it has none
    bool showsWidgets = true;     // whether a window of widgets shows on it
};

// Why no window can open, to follow "cannot open a window: ", control characters as \xNN; or "".
QString whyNoWindow(const DesktopSession& session, const Found& found);

} // namespace kobrindale
