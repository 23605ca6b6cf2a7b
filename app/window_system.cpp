// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The toolkit's arguments and platforms; the one line when no window can open, made from what was
// found; the X server asked before the toolkit starts; standard error caught meanwhile.
#include "window_system.h"

#include "build_config.h"

#include <QtWidgets>
#include <csignal>
#include <future>

#ifdef __unix__
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
extern "C" void __sanitizer_set_death_callback(void (*)()) __attribute__((weak));
#endif
#ifdef KOBRINDALE_X11
#include <xcb/xcb.h>
#endif

namespace kobrindale {
namespace {

// A live X server answers a connection in milliseconds, under valgrind too; one that takes it and
// says nothing for this long, or a cookie file that does not end, would hang the toolkit.
constexpr int answerWithin = 5;

// What was found; the toolkit's arguments, which it keeps for the whole run; and standard error,
// in a memory file (`caught`) until the main window shows.
struct Starting
{
    DesktopSession session;
    Found found;              // its platform named once the toolkit has started
    QByteArrayList arguments; // owned here: the toolkit reorders the pointers it is given
    std::vector<char*> pointers;
    int count = 0;
    QtMessageHandler toolkitHandler = nullptr;
    int caught = -1, standardError = -1;
} starting;

#ifdef __unix__
// Standard error back, and what was caught said, or not: system calls alone, for signal handlers.
void releaseStandardError(bool say)
{
    const int caught = std::exchange(starting.caught, -1);
    if (caught < 0 || dup2(starting.standardError, STDERR_FILENO) < 0)
        return;
    char buffer[4096];
    off_t at = 0;
    for (ssize_t got; say && (got = pread(caught, buffer, sizeof buffer, at)) > 0; at += got)
        say = write(STDERR_FILENO, buffer, std::size_t(got)) == got;
    close(caught);
    close(starting.standardError);
}

// The toolkit's messages, libxcb's words for a refusing X server, plugins' complaints: unsaid where
// no window opens; said where one does, or where a library ends the process (GLib's error before
// its trap, a sanitizer's report before an exit that runs no atexit).
void catchStandardError()
{
    // A reader of standard error that has gone is no reason to end: a write fails instead, and
    // programs started later get SIGPIPE as it was, unlike an ignored one.
    std::signal(SIGPIPE, [](int) {});
    starting.caught = memfd_create("standard error", MFD_CLOEXEC);
    starting.standardError = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (starting.standardError < 0 || dup2(starting.caught, STDERR_FILENO) < 0)
        starting.caught = -1;
    for (const int fatal : {SIGABRT, SIGTRAP}) {
        std::signal(fatal, [](int signal) {
            releaseStandardError(true);
            std::signal(signal, SIG_DFL);
            std::raise(signal);
        });
    }
    std::atexit([] { releaseStandardError(true); });
    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback([] { releaseStandardError(true); });
}
#else
void releaseStandardError(bool) {}
void catchStandardError() {}
#endif

[[noreturn]] void refuse(const Found& found)
{
    releaseStandardError(false);
    const QString why = whyNoWindow(starting.session, found);
    std::fputs(qPrintable("kobrindale: cannot open a window: " + why + '\n'), stderr);
    std::_Exit(1);
}

// The toolkit's fatal message, which ends in the advice to reinstall the program, read instead.
void readFatal(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg)
        return starting.toolkitHandler(type, context, text);
    static const QRegularExpression listed("Available platform plugins are: ([^\n]*)\\.");
    Found& found = starting.found;
    found.gaveUp = found.platform.isEmpty() ? QString() : text.section(u'\n', 0, 0);
    found.toolkitPlatforms = listed.match(text).captured(1).split(", ", Qt::SkipEmptyParts);
    found.toolkitPlatforms.sort();
    refuse(found);
}

#ifdef KOBRINDALE_X11
// libxcb waits for ever where the toolkit does, so a thread of its own asks. The connection is
// kept until the toolkit has its own: an X server resets as its last client leaves, and turns
// away one that connects just then.
xcb_connection_t* askX11(const QByteArray& display, Found& found)
{
    auto asking = std::make_shared<std::promise<xcb_connection_t*>>();
    std::future<xcb_connection_t*> answer = asking->get_future();
    std::thread([asking, display, screen = 0]() mutable {
        asking->set_value(xcb_connect(display.constData(), &screen));
    }).detach();
    if (answer.wait_for(std::chrono::seconds(answerWithin)) == std::future_status::timeout) {
        const QString cookies =
            qEnvironmentVariable("XAUTHORITY", QDir::homePath() + "/.Xauthority");
        struct stat file;
        const bool endless = stat(QFile::encodeName(cookies), &file) == 0 && !S_ISREG(file.st_mode);
        found.x11 = endless ? Found::EndlessCookieFile : Found::Silent;
        found.x11Words = endless ? cookies : QString();
        return nullptr;
    }
    xcb_connection_t* connection = answer.get();
    const int error = xcb_connection_has_error(connection);
    QByteArray said(4096, '\0');
    said.resize(std::max<ssize_t>(0, pread(starting.caught, said.data(), said.size(), 0)));
    found.x11Words = QString::fromLocal8Bit(said.trimmed());
    found.x11 = error == 0                                ? Found::Accepted
                : error == XCB_CONN_CLOSED_PARSE_ERR      ? Found::BadName
                : error == XCB_CONN_CLOSED_INVALID_SCREEN ? Found::NoSuchScreen
                : found.x11Words.isEmpty()                ? Found::Unreachable
                                                          : Found::Refused;
    return connection;
}
#endif

bool wayland(const DesktopSession& session)
{
    return session.sessionType == u"wayland" || !session.waylandDisplay.isEmpty();
}

QString whyX11(const QString& display, const Found& found)
{
    const qsizetype colon = display.lastIndexOf(u':'), dot = display.indexOf(u'.', colon);
    const bool screen = colon >= 0 && dot >= 0; // ":325.9" is the server ":325" and its screen 9
    const QString at = "the X server at " + (screen ? display.left(dot) : display);
    static const QRegularExpression cookie("(?i)author|key|protocol"); // a cookie's refusal
    switch (found.x11) {
    case Found::Accepted:
        return "the toolkit could not use " + at;
    case Found::Refused:
        return at + " refused the connection (" + found.x11Words + ")" +
               (found.x11Words.contains(cookie)
                    ? ": XAUTHORITY or the cookie in it does not match the server's"
                    : "");
    case Found::NoSuchScreen:
        return at + " has no screen " + (screen ? display.mid(dot + 1) : "0") + " (DISPLAY is " +
               display + ")";
    case Found::BadName:
        return "DISPLAY \"" + display + "\" does not name an X server";
    case Found::Silent:
        return at + " took the connection but did not answer in " + QString::number(answerWithin) +
               " s";
    case Found::EndlessCookieFile:
        return "reading the X server's cookie from " + found.x11Words +
               " does not end: it is not a regular file";
    default:
        return at + " cannot be reached";
    }
}

} // namespace

QStringList toolkitArguments(const QString& programName,
                             [[maybe_unused]] const DesktopSession& session)
{
#ifdef __unix__ // X11 and Wayland: Linux and the BSDs, not macOS
    if (session.qtPlatform.isEmpty() && wayland(session) && !session.x11Display.isEmpty())
        return {programName, "-platform", "xcb;wayland"}; // Wayland should the X server refuse
#endif
    return {programName};
}

std::vector<PlatformTried> platformsTried(const DesktopSession& session)
{
    // None named: the program's choice, or the toolkit's own order, X11 alone off Wayland.
    const bool named = !session.qtPlatform.isEmpty();
    const QString list =
        named ? session.qtPlatform
              : toolkitArguments({}, session).value(2, wayland(session) ? "wayland;xcb" : "xcb");
    std::vector<PlatformTried> tried;
    QStringList keys;
    for (const QString& entry : list.split(u';', Qt::SkipEmptyParts)) {
        const QString name = entry.split(u':', Qt::SkipEmptyParts).value(0);
        if (!name.isEmpty() && !keys.contains(name.toLower()))
            tried.push_back({name, keys.emplace_back(name.toLower()), entry, named});
    }
    return tried;
}

QString whyNoWindow(const DesktopSession& session, const Found& found)
{
    const bool started = !found.platform.isEmpty() || !found.gaveUp.isEmpty();
    const QString platform = "the platform \"" + found.platform + "\" ";
    QStringList reasons, unknown;
    if (!found.gaveUp.isEmpty())
        reasons << "the toolkit gave up: " + found.gaveUp;
    else if (started && found.depth == 0)
        reasons << platform + "started but offers no screen";
    else if (started && !found.showsWidgets)
        reasons << platform + "cannot show a window of widgets";
    else if (started && found.depth < 15)
        reasons
            << QString("the screen has %1-bit colour; 15-bit or more is needed").arg(found.depth);
    // Where none started, each platform tried, in order; one the user did not name only where its
    // display is set. None is tried after an X server that would keep the toolkit waiting.
    for (const PlatformTried& tried :
         started ? std::vector<PlatformTried>() : platformsTried(session)) {
        const bool x11 = tried.key == u"xcb", wayland = tried.key.startsWith(u"wayland");
        const QString display = x11 ? session.x11Display : session.waylandDisplay;
        if (tried.named && !found.toolkitPlatforms.isEmpty() &&
            !found.toolkitPlatforms.contains(tried.key))
            unknown << '"' + tried.name + '"';
        else if (!x11 && !wayland)
            reasons << "the platform \"" + tried.name +
                           "\" named in QT_QPA_PLATFORM could not be started";
        else if (!display.isEmpty())
            reasons << (x11 ? whyX11(display, found)
                            : "the Wayland compositor at " + display + " cannot be reached");
        else if (tried.named)
            reasons << (x11 ? "no X11 display (DISPLAY is not set)"
                            : "no Wayland display (WAYLAND_DISPLAY is not set)");
        if (x11 && found.x11 >= Found::Silent)
            break;
    }
    if (!unknown.isEmpty())
        reasons.prepend("the toolkit has no platform " + unknown.join(" or ") +
                        " (named in QT_QPA_PLATFORM); it has " + found.toolkitPlatforms.join(", "));
    if (reasons.isEmpty() && !started)
        reasons << (session.qtPlatform.isEmpty()
                        ? "no X11 or Wayland display (DISPLAY and WAYLAND_DISPLAY are not set)"
                        : "QT_QPA_PLATFORM \"" + session.qtPlatform + "\" names no platform");
    QString why = reasons.join("; ");
    for (qsizetype at = why.size() - 1; at >= 0; --at) { // control characters, as \xNN
        if (why[at].category() == QChar::Other_Control)
            why.replace(at, 1, QString("\\x%1").arg(why[at].unicode(), 2, 16, QChar(u'0')));
    }
    return why;
}

std::unique_ptr<QApplication> openWindowSystem(const char* programName)
{
    const DesktopSession& session = starting.session = {
        qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("XDG_SESSION_TYPE"),
        qEnvironmentVariable("WAYLAND_DISPLAY"), qEnvironmentVariable("DISPLAY")};
    QStringList arguments = toolkitArguments(programName, session);
    catchStandardError();
    starting.toolkitHandler = qInstallMessageHandler(readFatal);
#ifdef KOBRINDALE_X11
    // The X server, asked first where the toolkit will try it; one that would keep the toolkit
    // waiting leaves it the platforms before X11, if any.
    const std::vector<PlatformTried> tried = platformsTried(session);
    const auto x11 =
        std::find_if(tried.begin(), tried.end(), [](auto& p) { return p.key == u"xcb"; });
    xcb_connection_t* asked = nullptr;
    if (x11 != tried.end() && !session.x11Display.isEmpty())
        asked = askX11(session.x11Display.toLocal8Bit(), starting.found);
    if (starting.found.x11 >= Found::Silent) {
        if (x11 == tried.begin())
            refuse(starting.found);
        QStringList before;
        for (auto p = tried.begin(); p != x11; ++p)
            before << p->entry;
        arguments = {programName, "-platform", before.join(u';')};
    }
#endif
    for (const QString& argument : arguments)
        starting.pointers.push_back(starting.arguments.emplace_back(argument.toLocal8Bit()).data());
    starting.count = int(starting.pointers.size());
    auto app = std::make_unique<QApplication>(starting.count, starting.pointers.data());
#ifdef KOBRINDALE_X11
    xcb_disconnect(asked);
#endif
    Found& found = starting.found;
    found.platform = QGuiApplication::platformName();
    found.depth = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->depth() : 0;
    // vkkhrdisplay makes a window of widgets, warns, and never shows it: it draws Vulkan alone.
    found.showsWidgets = found.platform != u"vkkhrdisplay";
    if (!whyNoWindow(session, found).isEmpty())
        refuse(found);
    // Lets the desktop match the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QString::fromUtf8(build::AppId));
    return app;
}

void mainWindowShown(const QWidget& window)
{
    if (!window.windowHandle() || !window.windowHandle()->handle()) { // not made after all
        starting.found.showsWidgets = false;
        refuse(starting.found);
    }
    qInstallMessageHandler(starting.toolkitHandler);
    releaseStandardError(true);
}

} // namespace kobrindale
