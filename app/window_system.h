// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// Opening the window system: what the toolkit is told as the program starts, and one true line,
// rather than the toolkit's abort or a hang, when no window can open.
#pragma once

#include <QStringList>
#include <memory>
#include <vector>

class QApplication;
class QWidget;

namespace kobrindale {

// QT_QPA_PLATFORM, XDG_SESSION_TYPE, WAYLAND_DISPLAY and DISPLAY, as the program found them.
struct DesktopSession
{
    QString qtPlatform, sessionType, waylandDisplay, x11Display;
    bool wayland() const { return sessionType == u"wayland" || !waylandDisplay.isEmpty(); }
};

// The program's name, never its command line; on a Wayland session with an X server, unless a
// platform is named, X11 first: only there are the windows placed where the program puts them.
QStringList toolkitArguments(const QString& programName, const DesktopSession& session);

// The platforms the toolkit tries, in order, each once, read as it reads them.
struct PlatformTried
{
    QString name, key, entry; // key: the name in lower case; entry: with its arguments
    bool named = true;        // by the user, not chosen for them
};
std::vector<PlatformTried> platformsTried(const DesktopSession& session);

// What was found as the toolkit started, or gave up.
struct Found
{
    // The X server's answer; the last two would keep the toolkit waiting for ever.
    enum X11 { Accepted, Unreachable, Refused, NoSuchScreen, BadName, Silent, EndlessCookieFile };
    X11 x11 = Unreachable;
    QString x11Words;             // the server's refusal, or the cookie file that does not end
    QStringList toolkitPlatforms; // those the toolkit has, where it gave up and said
    QString platform, gaveUp;     // the one that started; the toolkit's words if it gave up then
    int depth = 0;                // of its screen, in bits; 0 where it has none
    bool showsWidgets = true;     // whether a window of widgets shows on it
};

// Why no window can open, to follow "cannot open a window: ", control characters as \xNN; or "".
QString whyNoWindow(const DesktopSession& session, const Found& found);

// The application; where no window can open, one line on standard error and status 1 instead.
std::unique_ptr<QApplication> openWindowSystem(const char* programName);

// Refuses as above where the shown main window has no window after all; else lets out what the
// toolkit and the libraries said meanwhile.
void mainWindowShown(const QWidget& window);

} // namespace kobrindale
