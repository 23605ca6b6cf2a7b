// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// Opening the window system the program's windows appear on: what the toolkit is told as the
// program starts, and a plain sentence, rather than the toolkit's abort, when no window can open.
#pragma once

#include <memory>
#include <string>
#include <vector>

class QApplication;

namespace kobrindale {

// The environment variables that decide which window system the toolkit talks to.
struct DesktopSession
{
    std::string qtPlatform;     // QT_QPA_PLATFORM: a platform the user named
    std::string sessionType;    // XDG_SESSION_TYPE: "x11", "wayland", ...
    std::string waylandDisplay; // WAYLAND_DISPLAY
    std::string x11Display;     // DISPLAY: an X server at hand, Xwayland on a Wayland session

    static DesktopSession fromEnvironment();
};

// The program takes no command line, so the toolkit hears none of it: options such as -reverse,
// -stylesheet or -geometry would change the windows. On a Wayland session that offers an X
// server, and unless the user named a platform, the program runs through that X server: only
// there can the window manager place the windows, hold their size and keep the About window off
// the task bar. Without one it runs on Wayland as it can.
std::vector<std::string> toolkitArguments(const std::string& programName,
                                          const DesktopSession& session);

// Why the toolkit could not open a window on this session, as the end of the sentence "cannot
// open a window: ...": no display at all, a display that cannot be reached, or a platform the
// user named that cannot be started.
std::string whyNoWindow(const DesktopSession& session);

// The application, on the window system the session offers, with the program's desktop name.
// Where no window can be opened it says why in one line on standard error and returns null, or
// ends the process with status 1 if the toolkit gave up while starting.
std::unique_ptr<QApplication> openWindowSystem(const char* programName);

} // namespace kobrindale
