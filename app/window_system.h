// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// Opening the window system the program's windows appear on: what the toolkit is told as the
// program starts, and one true line, rather than the toolkit's abort or a hang, when no window
// can open.
#pragma once

#include <QStringList>
#include <memory>
#include <vector>

class QApplication;
class QWidget;

namespace kobrindale {

// The environment variables that decide which window system the toolkit talks to.
struct DesktopSession
{
    QString qtPlatform;     // QT_QPA_PLATFORM: platforms the user named
    QString sessionType;    // XDG_SESSION_TYPE: "x11", "wayland", ...
    QString waylandDisplay; // WAYLAND_DISPLAY
    QString x11Display;     // DISPLAY: an X server at hand, Xwayland on a Wayland session
};

// The program takes no command line, so the toolkit hears none of it: options such as -reverse
// or -stylesheet would change the windows. On a Wayland session that offers an X server, and
// unless the user named a platform, the program runs through that X server: only there can the
// window manager place the windows, hold their size and keep the About window off the task bar.
QStringList toolkitArguments(const QString& programName, const DesktopSession& session);

// The platforms the toolkit tries, in order, each once: those named in QT_QPA_PLATFORM, else
// those the program asks for, else the toolkit's own (Wayland where a compositor is named, then
// X11); read as the toolkit reads them, with `key` the name in lower case.
struct PlatformTried
{
    QString name, key;
    bool named = true; // by the user, rather than chosen for them
};
std::vector<PlatformTried> platformsTried(const DesktopSession& session);

// What the X server said when asked for a connection. The toolkit waits for ever on the last
// two: a server that takes the connection and does not answer, and a cookie file whose reading
// does not end (a FIFO, /dev/zero).
struct XServerAnswer
{
    enum Kind { Accepted, Unreachable, Refused, NoSuchScreen, BadName, Silent, EndlessCookieFile };
    Kind kind = Unreachable;
    QString reason; // the server's own words (Refused), or the cookie file (EndlessCookieFile)
};

// What the program found as the toolkit started, or gave up.
struct Found
{
    QStringList toolkitPlatforms; // those the toolkit has, where it gave up and said
    XServerAnswer x11;            // where it tried X11
    QString platform;             // the one that started, if one did
    int depth = 0;                // of its screen, in bits; 0 where it has none
    bool showsWidgets = true;     // whether a window of widgets shows on it
    QString gaveUp;               // the toolkit's words, where it gave up once started
};

// Why no window can open, as the end of "cannot open a window: ...", with control characters
// shown as \xNN; empty where one can.
QString whyNoWindow(const DesktopSession& session, const Found& found);

// The application on the window system the session offers. Where no window can open, it says why
// in one line on standard error and ends the process with status 1, before any window shows.
std::unique_ptr<QApplication> openWindowSystem(const char* programName);

// Once the main window is shown: a platform that could not show it is refused as above; otherwise
// what the toolkit and the libraries said as the program started goes out.
void mainWindowShown(const QWidget& window);

} // namespace kobrindale
