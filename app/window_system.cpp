// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The toolkit's arguments, and what the program says when no window can be opened.
#include "window_system.h"

#include "build_config.h"

#include <QApplication>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

namespace kobrindale {

namespace {

std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

void sayNoWindow(const std::string& why)
{
    std::fprintf(stderr, "kobrindale: cannot open a window: %s\n", why.c_str());
}

// The toolkit ends the process with abort() when it cannot open its window system, after three
// lines of its own that end in the advice to reinstall the program. While it starts, its
// messages are held back; should it give up, the program says why in one line and ends with
// status 1, and otherwise the messages go out as they came.
struct HeldMessage
{
    QtMsgType type;
    const char* category; // the toolkit's categories are static strings
    QString text;
};

DesktopSession startingSession;
QtMessageHandler toolkitHandler = nullptr;
std::vector<HeldMessage> heldMessages;

void holdWhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        sayNoWindow(whyNoWindow(startingSession));
        std::fflush(stderr);
        std::_Exit(1);
    }
    heldMessages.push_back({type, context.category, text});
}

} // namespace

DesktopSession DesktopSession::fromEnvironment()
{
    return {variable("QT_QPA_PLATFORM"), variable("XDG_SESSION_TYPE"), variable("WAYLAND_DISPLAY"),
            variable("DISPLAY")};
}

std::vector<std::string> toolkitArguments(const std::string& programName,
                                          [[maybe_unused]] const DesktopSession& session)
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

std::string whyNoWindow(const DesktopSession& session)
{
    const std::string& named = session.qtPlatform;
    const bool namesX11 = contains(named, "xcb");
    const bool namesWayland = contains(named, "wayland");
    if (!named.empty() && !namesX11 && !namesWayland)
        return "the platform \"" + named + "\" named in QT_QPA_PLATFORM cannot be started";
    if (session.x11Display.empty() && session.waylandDisplay.empty())
        return "no X11 or Wayland display (DISPLAY and WAYLAND_DISPLAY are not set)";

    std::string unreachable;
    if ((named.empty() || namesX11) && !session.x11Display.empty())
        unreachable = "the X server at " + session.x11Display;
    if ((named.empty() || namesWayland) && !session.waylandDisplay.empty()) {
        unreachable += unreachable.empty() ? "the" : " and the";
        unreachable += " Wayland compositor at " + session.waylandDisplay;
    }
    if (unreachable.empty())
        return namesX11 ? "no X11 display (DISPLAY is not set)"
                        : "no Wayland display (WAYLAND_DISPLAY is not set)";
    return unreachable + " cannot be reached";
}

std::unique_ptr<QApplication> openWindowSystem(const char* programName)
{
    startingSession = DesktopSession::fromEnvironment();
    // The toolkit keeps these for the whole run.
    static std::vector<std::string> arguments = toolkitArguments(programName, startingSession);
    static std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    static int count = int(arguments.size());

    toolkitHandler = qInstallMessageHandler(holdWhileStarting);
    auto app = std::make_unique<QApplication>(count, pointers.data());
    qInstallMessageHandler(toolkitHandler);
    for (const HeldMessage& message : heldMessages)
        toolkitHandler(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category),
                       message.text);
    heldMessages.clear();

    // The toolkit's X11 back end cannot draw a text field on a screen of fewer colours: it
    // would crash as soon as one had the focus.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (const int depth = screen ? screen->depth() : 32; depth < 15) {
        sayNoWindow("the screen has " + std::to_string(depth) +
                    "-bit colour; 15-bit or more is needed");
        return nullptr;
    }
    // Lets the desktop match the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QString::fromUtf8(build::AppId));
    return app;
}

} // namespace kobrindale
