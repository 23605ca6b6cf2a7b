// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// What the program tells the toolkit as it starts: its own name and, where it matters, the
// window system to use.
#pragma once

#include <string>
#include <vector>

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

} // namespace kobrindale
