// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The program's entry: the standard streams made safe, the window system opened or one line
// saying why none can be, then the main window, run until the last window goes.
#include "build_config.h"
#include "bus_guard.h"
#include "dialog_font.h"
#include "main_window.h"
#include "window_system.h"
#include "x11.h"

#include <QApplication>
#include <QScreen>
#include <QWindow>
#include <optional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {
using namespace kobrindale;

// What was found as the program starts, for the toolkit's fatal message to refuse with too.
DesktopSession session;
Found found;
std::optional<X11Watch> x11Watch;
QtMessageHandler toolkitHandler;

// What standard error held dropped for the one line, and status 1.
[[noreturn]] void refuse()
{
    releaseStandardError(false);
    found.toolkitPlatforms = installedPlatforms();
    const QString why = whyNoWindow(session, found);
    std::fputs(qPrintable("kobrindale: cannot open a window: " + why + '\n'), stderr);
    std::_Exit(1);
}

// Where the X server would keep the toolkit waiting on it, from the watch's thread.
void refuseWith(const X11Answer& answer)
{
    found.x11 = answer;
    refuse();
}

} // namespace

int main(int argc, char* argv[])
{
#ifdef Q_OS_UNIX
    // What the process is handed comes first. A closed standard stream is opened onto /dev/null
    // before any file the program opens can take its number and what is said on it.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
        if (fcntl(fd, F_GETFD) < 0)
            open("/dev/null", O_RDWR); // the lowest number free: this one
    // A reader of standard error that has gone fails the write rather than ending the program; a
    // handler, not SIG_IGN, which a process that libdbus starts (dbus-launch) would inherit.
    std::signal(SIGPIPE, [](int) {});
#endif
    // Until the main window shows, what the toolkit and the libraries say is held, to make way
    // for the one line where no window can open.
    holdStandardError();
    // The toolkit's fatal message, which ends in the advice to reinstall the program, refused
    // with instead; its words said where a platform had started.
    toolkitHandler = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (type != QtFatalMsg)
                return toolkitHandler(type, context, text);
            if (!found.platform.isEmpty())
                found.gaveUp = text.section(u'\n', 0, 0);
            if (x11Watch) { // the X server not asked yet: asked now, for why
                x11Watch.reset();
                askX11Server(session.x11Display, found.x11);
            }
            refuse();
        });
    session = {qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("XDG_SESSION_TYPE"),
               qEnvironmentVariable("WAYLAND_DISPLAY"), qEnvironmentVariable("DISPLAY")};
    // Where X11 is the first platform the toolkit tries, it starts at once, under a watch for an X
    // server that would keep it waiting. Where others come before it, the X server is asked first:
    // one that would keep the toolkit waiting leaves it those others.
    QStringList before;
    std::shared_ptr<void> x11; // held until the toolkit has its own connection
    bool waits = false;
    for (const PlatformTried& tried : platformsTried(session)) {
        if (tried.key == u"xcb") {
            if (!session.x11Display.isEmpty() && before.isEmpty()) {
                x11Watch.emplace(session.x11Display, refuseWith);
            } else if (!session.x11Display.isEmpty()) {
                x11 = askX11Server(session.x11Display, found.x11);
                waits = found.x11.keepsToolkitWaiting();
            }
            break;
        }
        before << tried.entry;
    }
    // The toolkit reads QT_QPA_PLATFORM as it reads -platform on its command line, and only as it
    // starts: a process that a library starts later (libdbus's dbus-launch) is not told.
    const QString platforms = waits ? before.join(u';') : platformsChosen(session);
    if (!platforms.isEmpty())
        qputenv("QT_QPA_PLATFORM", platforms.toLocal8Bit());
    argc = qMin(argc, 1); // the program takes no command line: the toolkit hears its name alone
    const QApplication app(argc, argv);
    x11Watch.reset();
    x11.reset();
    if (session.qtPlatform.isEmpty())
        qunsetenv("QT_QPA_PLATFORM");
    found.platform = QGuiApplication::platformName();
    found.depth = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->depth() : 0;
    // vkkhrdisplay makes a window of widgets, warns, and never shows it: it draws Vulkan alone.
    found.showsWidgets = found.platform != u"vkkhrdisplay";
    if (!whyNoWindow(session, found).isEmpty())
        refuse();
    // Calls and events that would make the toolkit crash or go wrong, refused or mended first.
    guardAccessibilityBus();
    guardXConnection();
    // Lets the desktop match the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QString::fromUtf8(build::AppId));
    // The program's face, its menus' too. Each control lays its text out first in the program's
    // face and then in its window's: the same face, so that the toolkit loads one and not two.
    QApplication::setFont(dialogFont());
    auto* window = new Form1; // deletes itself when closed
    window->show();
    found.showsWidgets = window->windowHandle() && window->windowHandle()->handle();
    if (!found.showsWidgets)
        refuse();
    qInstallMessageHandler(toolkitHandler);
    releaseStandardError(true);
    return QApplication::exec();
}
