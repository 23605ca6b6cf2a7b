// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The toolkit's arguments: the program's name, and the window system on a Wayland session.
#include "windows/toolkit_arguments.h"

#include <cstdlib>

namespace kobrindale {

namespace {

std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

DesktopSession DesktopSession::fromEnvironment()
{
    return {variable("QT_QPA_PLATFORM"), variable("XDG_SESSION_TYPE"), variable("WAYLAND_DISPLAY"),
            variable("DISPLAY")};
}

std::vector<std::string> toolkitArguments(const std::string& programName,
                                          const DesktopSession& session)
{
    std::vector<std::string> arguments{programName};
#if defined(__unix__) // X11 and Wayland: Linux and the BSDs, not macOS
    const bool wayland = session.sessionType == "wayland" || !session.waylandDisplay.empty();
    if (session.qtPlatform.empty() && wayland && !session.x11Display.empty()) {
        // Wayland stays as the fallback should the X server refuse the connection.
        arguments.insert(arguments.end(), {"-platform", "xcb;wayland"});
    }
#endif
    return arguments;
}

} // namespace kobrindale
