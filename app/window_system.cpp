// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The toolkit's arguments, and the one line the program says when no window can be opened.
#include "window_system.h"

#include "build_config.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#if defined(__unix__)
#include <unistd.h>
#endif
#ifdef KOBRINDALE_X11
#include <xcb/xcb.h>
#endif

namespace kobrindale {

namespace {

std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
        parts.push_back(text.substr(start, end - start));
    parts.push_back(text.substr(start));
    return parts;
}

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string joined(const std::vector<std::string>& parts, const char* separator)
{
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : separator) + part;
    return text;
}

bool contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Standard error, caught in a file while a library that writes to it straight may speak: libxcb
// writes a refusing X server's words there, and a platform plugin its complaints, none of which
// is the program's one line. Only on systems with file descriptors to move; elsewhere a program
// with windows has no standard error to speak of.
class CaughtStandardError
{
public:
    CaughtStandardError()
    {
#if defined(__unix__)
        std::fflush(stderr);
        m_file = std::tmpfile();
        m_saved = m_file ? dup(STDERR_FILENO) : -1;
        if (m_saved >= 0)
            dup2(fileno(m_file), STDERR_FILENO);
#endif
    }
    ~CaughtStandardError()
    {
        release();
    }
    CaughtStandardError(const CaughtStandardError&) = delete;
    CaughtStandardError& operator=(const CaughtStandardError&) = delete;

    // Standard error back where it was; what was caught, to be said or left unsaid.
    std::string release()
    {
        std::string caught;
#if defined(__unix__)
        if (m_saved < 0)
            return caught;
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
        std::rewind(m_file);
        char buffer[4096];
        for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, m_file)) > 0;)
            caught.append(buffer, read);
        std::fclose(m_file);
        m_file = nullptr;
#endif
        return caught;
    }

private:
#if defined(__unix__)
    std::FILE* m_file = nullptr;
    int m_saved = -1;
#endif
};

void sayNoWindow(const std::string& why)
{
    std::fprintf(stderr, "kobrindale: cannot open a window: %s\n", why.c_str());
    std::fflush(stderr);
}

// While the toolkit starts, and until the main window is shown, its messages are held back: it
// ends the process with abort() when it cannot open its window system, after lines of its own
// that end in the advice to reinstall the program. Should it give up, the program says why in
// one line and ends with status 1, and otherwise the messages go out as they came.
struct HeldMessage
{
    QtMsgType type;
    const char* category; // the toolkit's categories are static strings
    QString text;
};

DesktopSession startingSession;
bool toolkitStarted = false;
QtMessageHandler toolkitHandler = nullptr;
std::vector<HeldMessage> heldMessages;
std::unique_ptr<CaughtStandardError> caughtWhileStarting;

[[noreturn]] void refuse(const Obstacle& obstacle)
{
    caughtWhileStarting.reset(); // what libraries said is left unsaid
    sayNoWindow(whyNoWindow(startingSession, obstacle));
    std::_Exit(1);
}

// The platforms the toolkit lists in its fatal message, "Available platform plugins are: a, b.",
// in alphabetical order.
std::vector<std::string> platformsListed(const QString& message)
{
    const QLatin1String intro("Available platform plugins are: ");
    const qsizetype start = message.indexOf(intro);
    if (start < 0)
        return {};
    QString list = message.mid(start + intro.size()).section(u'\n', 0, 0);
    if (list.endsWith(u'.'))
        list.chop(1);
    std::vector<std::string> platforms;
    for (const QString& platform : list.split(QStringLiteral(", "), Qt::SkipEmptyParts))
        platforms.push_back(platform.toStdString());
    std::sort(platforms.begin(), platforms.end());
    return platforms;
}

void holdWhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        heldMessages.push_back({type, context.category, text});
        return;
    }
    Obstacle obstacle;
    if (toolkitStarted) {
        obstacle.stage = Obstacle::GaveUpLater;
        obstacle.message = text.section(u'\n', 0, 0).toStdString();
    } else {
        obstacle.toolkitPlatforms = platformsListed(text);
        for (const PlatformTried& platform : platformsTried(startingSession)) {
            if (platform.key == "xcb")
                obstacle.x11 = XServerAnswer::ask(startingSession.x11Display);
        }
    }
    refuse(obstacle);
}

// How the X server at `display` is named, and the screen DISPLAY asks of it: ":325.9" is the
// server ":325" and its screen 9.
std::pair<std::string, std::string> serverAndScreen(const std::string& display)
{
    const std::size_t colon = display.rfind(':');
    const std::size_t dot = display.find('.', colon == std::string::npos ? 0 : colon);
    if (colon == std::string::npos || dot == std::string::npos)
        return {display, "0"};
    return {display.substr(0, dot), display.substr(dot + 1)};
}

std::string whyX11(const DesktopSession& session, const XServerAnswer& answer)
{
    const auto [server, screen] = serverAndScreen(session.x11Display);
    switch (answer.kind) {
    case XServerAnswer::Refused: {
        // The server's words for a missing or wrong cookie (or a host it does not let in)
        // speak of authorization, a key or a protocol.
        const std::string words = lowerCase(answer.reason);
        const bool authorization = words.find("author") != std::string::npos ||
                                   words.find("key") != std::string::npos ||
                                   words.find("protocol") != std::string::npos;
        return "the X server at " + server + " refused the connection (" + answer.reason + ")" +
               (authorization ? ": XAUTHORITY or the cookie in it does not match the server's"
                              : "");
    }
    case XServerAnswer::NoSuchScreen:
        return "the X server at " + server + " has no screen " + screen + " (DISPLAY is " +
               session.x11Display + ")";
    case XServerAnswer::BadName:
        return "DISPLAY \"" + session.x11Display + "\" does not name an X server";
    case XServerAnswer::Accepted:
        return "the toolkit could not use the X server at " + server;
    default:
        return "the X server at " + server + " cannot be reached";
    }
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

std::vector<PlatformTried> platformsTried(const DesktopSession& session)
{
    std::vector<PlatformTried> tried;
    if (!session.qtPlatform.empty()) {
        for (const std::string& entry : split(session.qtPlatform, ';')) {
            // The toolkit skips empty entries, and empty parts before the name's ':'.
            for (const std::string& part : split(entry, ':')) {
                if (!part.empty()) {
                    tried.push_back({part, lowerCase(part), true});
                    break;
                }
            }
        }
        return tried;
    }
    const std::vector<std::string> arguments = toolkitArguments("", session);
    if (arguments.size() == 3) {
        for (const std::string& name : split(arguments[2], ';'))
            tried.push_back({name, name, false});
        return tried;
    }
    // The toolkit's own order on X11 and Wayland systems, which is X11 alone elsewhere too.
    if (session.sessionType == "wayland" || !session.waylandDisplay.empty())
        tried.push_back({"wayland", "wayland", false});
    tried.push_back({"xcb", "xcb", false});
    return tried;
}

XServerAnswer XServerAnswer::ask([[maybe_unused]] const std::string& display)
{
#ifdef KOBRINDALE_X11
    if (display.empty())
        return {Unreachable, {}};
    // An X server resets itself as its last client leaves, and the toolkit's own attempt may
    // just have been that client: a connection that drops unanswered is tried again a moment
    // later before the server is called unreachable.
    for (int attempt = 1;; ++attempt) {
        // libxcb writes a refusing server's words to standard error itself: they are caught.
        CaughtStandardError caught;
        int screen = 0;
        xcb_connection_t* connection = xcb_connect(display.c_str(), &screen);
        const int error = xcb_connection_has_error(connection);
        xcb_disconnect(connection);
        std::string said = caught.release();
        while (!said.empty() && std::isspace(static_cast<unsigned char>(said.back())))
            said.pop_back();
        switch (error) {
        case 0:
            return {Accepted, {}};
        case XCB_CONN_CLOSED_PARSE_ERR:
            return {BadName, {}};
        case XCB_CONN_CLOSED_INVALID_SCREEN:
            return {NoSuchScreen, {}};
        default:
            if (!said.empty())
                return {Refused, said};
            if (attempt == 5)
                return {Unreachable, {}};
            usleep(100'000);
        }
    }
#else
    return {};
#endif
}

std::string whyNoWindow(const DesktopSession& session, const Obstacle& obstacle)
{
    switch (obstacle.stage) {
    case Obstacle::NoScreen:
        return "the platform \"" + obstacle.platform + "\" started but offers no screen";
    case Obstacle::TooFewColours:
        return "the screen has " + std::to_string(obstacle.depth) +
               "-bit colour; 15-bit or more is needed";
    case Obstacle::NoWidgetWindow:
        return "the platform \"" + obstacle.platform + "\" cannot show a window of widgets";
    case Obstacle::GaveUpLater:
        return "the toolkit gave up: " + obstacle.message;
    case Obstacle::ToolkitGaveUp:
        break;
    }

    // Each platform tried, in order; one the user did not name only where its display is set.
    const std::vector<std::string>& known = obstacle.toolkitPlatforms;
    std::vector<std::string> unknown;
    std::vector<std::string> reasons;
    for (const PlatformTried& platform : platformsTried(session)) {
        if (!known.empty() && !contains(known, platform.key)) {
            unknown.push_back("\"" + platform.name + "\"");
        } else if (platform.key == "xcb") {
            if (!session.x11Display.empty())
                reasons.push_back(whyX11(session, obstacle.x11));
            else if (platform.named)
                reasons.push_back("no X11 display (DISPLAY is not set)");
        } else if (platform.key.rfind("wayland", 0) == 0) {
            if (!session.waylandDisplay.empty())
                reasons.push_back("the Wayland compositor at " + session.waylandDisplay +
                                  " cannot be reached");
            else if (platform.named)
                reasons.push_back("no Wayland display (WAYLAND_DISPLAY is not set)");
        } else {
            reasons.push_back("the platform \"" + platform.name +
                              "\" named in QT_QPA_PLATFORM could not be started");
        }
    }
    if (!unknown.empty()) {
        reasons.insert(reasons.begin(), "the toolkit has no platform " + joined(unknown, " or ") +
                                            " (named in QT_QPA_PLATFORM); it has " +
                                            joined(known, ", "));
    }
    if (reasons.empty())
        return "no X11 or Wayland display (DISPLAY and WAYLAND_DISPLAY are not set)";
    return joined(reasons, "; ");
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
    caughtWhileStarting = std::make_unique<CaughtStandardError>();
    auto app = std::make_unique<QApplication>(count, pointers.data());
    toolkitStarted = true;

    Obstacle obstacle;
    obstacle.platform = QGuiApplication::platformName().toStdString();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        obstacle.stage = Obstacle::NoScreen;
        refuse(obstacle);
    }
    // vkkhrdisplay draws Vulkan surfaces straight to a display and nothing else: it makes a
    // window of widgets all the same, warns, and never shows it.
    if (obstacle.platform == "vkkhrdisplay") {
        obstacle.stage = Obstacle::NoWidgetWindow;
        refuse(obstacle);
    }
    // The toolkit's X11 back end cannot draw a text field on a screen of fewer colours: it
    // would crash as soon as one had the focus.
    if (screen->depth() < 15) {
        obstacle.stage = Obstacle::TooFewColours;
        obstacle.depth = screen->depth();
        refuse(obstacle);
    }
    const std::string caught = caughtWhileStarting->release();
    caughtWhileStarting.reset();
    std::fputs(caught.c_str(), stderr);

    // Lets the desktop match the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QString::fromUtf8(build::AppId));
    return app;
}

void mainWindowShown(const QWidget& window)
{
    // A platform that could not make the window after all.
    if (!window.windowHandle() || !window.windowHandle()->handle()) {
        Obstacle obstacle;
        obstacle.stage = Obstacle::NoWidgetWindow;
        obstacle.platform = QGuiApplication::platformName().toStdString();
        refuse(obstacle);
    }
    qInstallMessageHandler(toolkitHandler);
    for (const HeldMessage& message : heldMessages)
        toolkitHandler(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category),
                       message.text);
    heldMessages.clear();
}

} // namespace kobrindale
