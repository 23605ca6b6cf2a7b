// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The program's entry: the standard streams made safe, the window system opened or one line
// saying why none can be, then the main window, run until the last window goes.
#include "build_config.h"
#include "main_window.h"
#include "standard_error.h"
#include "window_system.h"

#include <QApplication>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

int main(int argc, char* argv[])
{
    using namespace kobrindale;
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
    // Until the main window shows, what the toolkit and the libraries say is held: where no
    // window can open, it makes way for one line, which each step below says where it finds so,
    // ending the program with status 1.
    holdStandardError();
    choosePlatforms();    // in QT_QPA_PLATFORM, the X server asked first
    argc = qMin(argc, 1); // the program takes no command line: the toolkit hears its name alone
    const QApplication app(argc, argv);
    platformStarted();
    // Lets the desktop match the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QString::fromUtf8(build::AppId));
    auto* window = new Form1; // deletes itself when closed
    window->show();
    windowShown(*window);
    releaseStandardError(true);
    return QApplication::exec();
}
