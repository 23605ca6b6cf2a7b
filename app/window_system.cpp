// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The toolkit's arguments; the one line said when no window can open, made from what was found;
// and the catching of what the toolkit and the libraries below it say meanwhile.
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
#endif
#ifdef KOBRINDALE_X11
#include <xcb/xcb.h>
#endif
#ifdef __unix__ // there only in the sanitizer build
extern "C" void __sanitizer_set_death_callback(void (*)()) __attribute__((weak));
#endif

namespace kobrindale {
namespace {

// The toolkit waits for ever on an X server that takes the connection and does not answer. When
// it has not started after `askAfter` seconds the program asks the server itself, `answerWithin`
// at most; an answer leaves a slow start (under valgrind or the sanitizers) to go on.
constexpr int askAfter = 2, answerWithin = 5;

// While the toolkit starts, and until the main window shows, standard error goes to a memory file:
// the toolkit's messages, a refusing X server's words that libxcb writes, plugins' complaints.
// Where no window can open they are left unsaid for the one line, and the toolkit's fatal message
// (ending in the advice to reinstall the program) is read instead of its abort.
struct Starting
{
    DesktopSession session;
    bool triesX11 = false;
    std::promise<void> started; // the toolkit has started a platform, as hasStarted then says
    std::shared_future<void> hasStarted = started.get_future().share();
    QtMessageHandler toolkitHandler = nullptr;
    int caught = -1, standardError = -1; // the memory file, and standard error itself meanwhile
    std::mutex refusing;                 // held by the one who says the line, to the end
} starting;

bool wayland(const DesktopSession& session)
{
    return session.sessionType == u"wayland" || !session.waylandDisplay.isEmpty();
}

// What the program tells the toolkit with -platform, or nothing where it leaves it the choice.
QString platformsAskedFor([[maybe_unused]] const DesktopSession& session)
{
#ifdef __unix__ // X11 and Wayland: Linux and the BSDs, not macOS
    // Wayland stays as the fallback should the X server refuse the connection.
    if (session.qtPlatform.isEmpty() && wayland(session) && !session.x11Display.isEmpty())
        return QStringLiteral("xcb;wayland");
#endif
    return {};
}

QString whyX11(const QString& display, const XServerAnswer& answer)
{
    const qsizetype colon = display.lastIndexOf(u':'), dot = display.indexOf(u'.', colon);
    const bool screen = colon >= 0 && dot >= 0; // ":325.9" is the server ":325" and its screen 9
    const QString server = screen ? display.left(dot) : display, at = "the X server at " + server;
    // A server's words for a missing or wrong cookie, or a host it does not let in.
    static const QRegularExpression cookie("(?i)author|key|protocol");
    // clang-format off
    switch (answer.kind) {
    case XServerAnswer::Accepted:     return "the toolkit could not use the X server at " + server;
    case XServerAnswer::Refused:      return at + " refused the connection (" + answer.reason + ")" +
        (answer.reason.contains(cookie) ? ": XAUTHORITY or the cookie in it does not match the server's" : "");
    case XServerAnswer::NoSuchScreen: return at + " has no screen " + (screen ? display.mid(dot + 1) : "0") +
                                             " (DISPLAY is " + display + ")";
    case XServerAnswer::BadName:      return "DISPLAY \"" + display + "\" does not name an X server";
    case XServerAnswer::Silent:       return at + " took the connection but did not answer in " + QString::number(answerWithin) + " s";
    case XServerAnswer::EndlessCookieFile:
        return "reading the X server's cookie from " + answer.reason + " does not end: it is not a regular file";
    default:                          return at + " cannot be reached";
    }
    // clang-format on
}

// Standard error back where it was, and what was caught said, or not; a signal handler calls it.
void releaseStandardError([[maybe_unused]] bool say)
{
#ifdef __unix__
    const int caught = std::exchange(starting.caught, -1);
    if (caught < 0 || dup2(starting.standardError, STDERR_FILENO) < 0)
        return;
    char buffer[4096];
    off_t at = 0;
    for (ssize_t got; say && (got = pread(caught, buffer, sizeof buffer, at)) > 0; at += got)
        say = write(STDERR_FILENO, buffer, std::size_t(got)) == got;
    close(caught);
    close(starting.standardError);
#endif
}

// Asked for a connection, the X server answers within `seconds`, or is taken for silent.
XServerAnswer askX11([[maybe_unused]] const QString& display, [[maybe_unused]] int seconds)
{
#if defined(KOBRINDALE_X11) && defined(__unix__)
    // libxcb waits for ever where the toolkit does, so a thread of its own asks; the refusing
    // server's words it writes on standard error are caught as the toolkit starts. An X server
    // resets as its last client leaves, which the toolkit's own attempt may just have been: a
    // connection dropped unanswered is tried again a moment later.
    auto answer = std::make_shared<std::promise<XServerAnswer>>();
    std::future<XServerAnswer> answered = answer->get_future();
    std::thread([answer, name = display.toLocal8Bit()] {
        for (int attempt = 1;; ++attempt, usleep(100'000)) {
            const off_t before = lseek(starting.caught, 0, SEEK_END);
            int screen = 0;
            xcb_connection_t* connection = xcb_connect(name.constData(), &screen);
            const int error = xcb_connection_has_error(connection);
            xcb_disconnect(connection);
            QByteArray said(4096, '\0');
            said.resize(std::max<ssize_t>(0, pread(starting.caught, said.data(), 4096, before)));
            using X = XServerAnswer;
            const X::Kind kind = error == 0                                ? X::Accepted
                                 : error == XCB_CONN_CLOSED_PARSE_ERR      ? X::BadName
                                 : error == XCB_CONN_CLOSED_INVALID_SCREEN ? X::NoSuchScreen
                                 : said.trimmed().isEmpty()                ? X::Unreachable
                                                                           : X::Refused;
            if (kind != X::Unreachable || attempt == 5)
                return answer->set_value({kind, QString::fromLocal8Bit(said.trimmed())});
        }
    }).detach();
    if (answered.wait_for(std::chrono::seconds(seconds)) == std::future_status::ready)
        return answered.get();
    const QString cookies = qEnvironmentVariable("XAUTHORITY", QDir::homePath() + "/.Xauthority");
    struct stat file;
    if (stat(QFile::encodeName(cookies), &file) == 0 && !S_ISREG(file.st_mode))
        return {XServerAnswer::EndlessCookieFile, cookies};
    return {XServerAnswer::Silent, {}};
#else
    return {};
#endif
}

[[noreturn]] void refuse(const Found& found)
{
    starting.refusing.lock(); // never given back: a second caller waits here for the end
    releaseStandardError(false);
    const QString why = whyNoWindow(starting.session, found);
    std::fputs(qPrintable("kobrindale: cannot open a window: " + why + '\n'), stderr);
    std::_Exit(1);
}

void readFatal(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg)
        return starting.toolkitHandler(type, context, text);
    const bool started =
        starting.hasStarted.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    Found found;
    found.gaveUp = started ? text.section(u'\n', 0, 0) : QString();
    static const QRegularExpression listed("Available platform plugins are: ([^\n]*)\\.");
    found.toolkitPlatforms = listed.match(text).captured(1).split(", ", Qt::SkipEmptyParts);
    found.toolkitPlatforms.sort();
    if (!started && starting.triesX11)
        found.x11 = askX11(starting.session.x11Display, answerWithin);
    refuse(found);
}

void watchX11()
{
    using std::chrono::seconds;
    const auto waiting = [](int s) {
        return starting.hasStarted.wait_for(seconds(s)) != std::future_status::ready;
    };
    while (starting.triesX11 && waiting(askAfter)) {
        Found found;
        found.x11 = askX11(starting.session.x11Display, answerWithin);
        if (found.x11.kind >= XServerAnswer::Silent && waiting(0))
            refuse(found);
    }
}

Found foundStarted(bool windowShown)
{
    Found found;
    found.platform = QGuiApplication::platformName();
    found.depth = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->depth() : 0;
    // vkkhrdisplay draws Vulkan surfaces straight to a display and nothing else: it makes a
    // window of widgets all the same, warns, and never shows it.
    found.showsWidgets = windowShown && found.platform != u"vkkhrdisplay";
    return found;
}

} // namespace

QStringList toolkitArguments(const QString& programName, const DesktopSession& session)
{
    const QString platforms = platformsAskedFor(session);
    return QStringList{programName} +
           (platforms.isEmpty() ? QStringList() : QStringList{"-platform", platforms});
}

std::vector<PlatformTried> platformsTried(const DesktopSession& session)
{
    const bool named = !session.qtPlatform.isEmpty();
    QString list = named ? session.qtPlatform : platformsAskedFor(session);
    if (list.isEmpty()) // the toolkit's own order on X11 and Wayland systems, X11 alone elsewhere
        list = wayland(session) ? QStringLiteral("wayland;xcb") : QStringLiteral("xcb");
    std::vector<PlatformTried> tried;
    QStringList keys;
    for (const QString& entry : list.split(u';', Qt::SkipEmptyParts)) {
        const QString name = entry.split(u':', Qt::SkipEmptyParts).value(0);
        if (!name.isEmpty() && !keys.contains(name.toLower()))
            tried.push_back({name, keys.emplace_back(name.toLower()), named});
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
    // display is set. A toolkit that waits on the X server tries none after it.
    for (const PlatformTried& tried :
         started ? std::vector<PlatformTried>() : platformsTried(session)) {
        const bool x11 = tried.key == u"xcb", wayland = tried.key.startsWith(u"wayland");
        const QString display = x11 ? session.x11Display : session.waylandDisplay;
        // clang-format off
        if (!found.toolkitPlatforms.isEmpty() && !found.toolkitPlatforms.contains(tried.key))
            unknown << '"' + tried.name + '"';
        else if (!x11 && !wayland)
            reasons << "the platform \"" + tried.name + "\" named in QT_QPA_PLATFORM could not be started";
        else if (!display.isEmpty())
            reasons << (x11 ? whyX11(display, found.x11) : "the Wayland compositor at " + display + " cannot be reached");
        else if (tried.named)
            reasons << (x11 ? "no X11 display (DISPLAY is not set)" : "no Wayland display (WAYLAND_DISPLAY is not set)");
        // clang-format on
        if (x11 && found.x11.kind >= XServerAnswer::Silent)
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
    static QByteArrayList arguments; // the toolkit keeps them, and their count, for the whole run
    static std::vector<char*> pointers;
    for (const QString& argument : toolkitArguments(programName, session))
        arguments << argument.toLocal8Bit();
    for (QByteArray& argument : arguments)
        pointers.push_back(argument.data());
    static int count = int(pointers.size());
    const std::vector<PlatformTried> tried = platformsTried(session);
    starting.triesX11 =
        !session.x11Display.isEmpty() &&
        std::any_of(tried.begin(), tried.end(), [](auto& p) { return p.key == u"xcb"; });
#ifdef __unix__
    // A reader of standard error that has gone is no reason to end: with SIGPIPE caught, a write
    // fails instead, and programs started later get it as it was, unlike an ignored one.
    std::signal(SIGPIPE, [](int) {});
    starting.caught = memfd_create("standard error", MFD_CLOEXEC);
    starting.standardError = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (starting.standardError < 0 || dup2(starting.caught, STDERR_FILENO) < 0)
        starting.caught = -1;
    // What a library said before it ended the process goes out: GLib's error before its trap,
    // a sanitizer's report before its exit.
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
#endif
    starting.toolkitHandler = qInstallMessageHandler(readFatal);
    std::thread watch(watchX11);
    auto app = std::make_unique<QApplication>(count, pointers.data());
    starting.started.set_value();
    watch.join();
    if (const Found found = foundStarted(true); !whyNoWindow(session, found).isEmpty())
        refuse(found);
    // Lets the desktop match the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QString::fromUtf8(build::AppId));
    return app;
}

void mainWindowShown(const QWidget& window)
{
    // A platform that could not make the window after all.
    if (!window.windowHandle() || !window.windowHandle()->handle())
        refuse(foundStarted(false));
    qInstallMessageHandler(starting.toolkitHandler);
    releaseStandardError(true);
}

} // namespace kobrindale
