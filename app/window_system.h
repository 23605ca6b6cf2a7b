// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// Opening the window system the program's windows appear on: what the toolkit is told as the
// program starts, and one true line, rather than the toolkit's abort, when no window can open.
#pragma once

#include <memory>
#include <string>
#include <vector>

class QApplication;
class QWidget;

namespace kobrindale {

// The environment variables that decide which window system the toolkit talks to.
struct DesktopSession
{
    std::string qtPlatform;     // QT_QPA_PLATFORM: platforms the user named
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

// One platform the toolkit tries, as it reads QT_QPA_PLATFORM: the list is split at ';', each
// entry's name ends at its first ':' and is compared without regard to case; spaces are part of
// the name.
struct PlatformTried
{
    std::string name;  // as the user wrote it, or as the program or the toolkit chose it
    std::string key;   // the name in lower case, as the toolkit looks it up
    bool named = true; // by the user in QT_QPA_PLATFORM, rather than chosen for them
};

// The platforms the toolkit tries on this session, in order: those the user named, else the
// program's choice, else the toolkit's own (Wayland where a compositor is named, then X11).
std::vector<PlatformTried> platformsTried(const DesktopSession& session);

// What the X server said when the program asked it for a connection.
struct XServerAnswer
{
    enum Kind { NotAsked, Accepted, Unreachable, Refused, NoSuchScreen, BadName } kind = NotAsked;
    std::string reason; // the server's own words, where it refused

    static XServerAnswer ask(const std::string& display);
};

// What stood in the way of a window, as far as the program could find out.
struct Obstacle
{
    enum Stage {
        ToolkitGaveUp,  // no platform could be started
        NoScreen,       // a platform started but offers no screen
        TooFewColours,  // its screen has too few colours for the toolkit to draw a text field
        NoWidgetWindow, // it cannot show a window of widgets
        GaveUpLater     // the toolkit gave up once started, before the main window showed
    } stage = ToolkitGaveUp;
    XServerAnswer x11;                         // where the X11 platform was tried
    std::vector<std::string> toolkitPlatforms; // the platforms the toolkit has, where it said
    std::string platform;                      // the one that started
    int depth = 0;                             // of its screen, in bits (TooFewColours)
    std::string message;                       // the toolkit's own words (GaveUpLater)
};

// Why no window could open, as the end of the sentence "cannot open a window: ...".
std::string whyNoWindow(const DesktopSession& session, const Obstacle& obstacle);

// The application, on the window system the session offers, with the program's desktop name.
// Where no window can be opened it says why in one line on standard error and ends the process
// with status 1, before any window shows; the toolkit's own messages are held back until then.
std::unique_ptr<QApplication> openWindowSystem(const char* programName);

// Called once the main window is shown: where the platform could not show it after all, the
// program says so and ends as above; otherwise the toolkit speaks for itself from here on, and
// what it said while the program started goes out.
void mainWindowShown(const QWidget& window);

} // namespace kobrindale
