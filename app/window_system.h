// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// Opening the window system: what the toolkit is told as the program starts, and one true line,
// rather than the toolkit's abort or a hang, when no window can open.
#pragma once

#include "x11_server.h"

#include <QStringList>
#include <vector>

class QWidget;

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

// The platforms the toolkit has: the keys of the plugins in the folders it loads them from.
QStringList installedPlatforms();

// The start, in the steps main() takes. Each step that finds no window can open refuses: it drops
// what standard error held, says "kobrindale: cannot open a window: " and why, and ends the
// program with status 1.
// Before the application: the platforms the toolkit is to try, in QT_QPA_PLATFORM, the X server
// asked first; its connection is held until the toolkit has its own.
void choosePlatforms();
// Once the application is made: QT_QPA_PLATFORM as the user had it, and the platform checked.
void platformStarted();
// Once the main window is shown: whether it has a window after all; the toolkit's messages then
// go where they went before.
void windowShown(const QWidget& window);

} // namespace kobrindale
