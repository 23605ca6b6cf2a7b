// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The X server asked by a child process, as xcb_connect cannot be cancelled: one with no answer in
// time is ended, one that has answered lives while its connection is held.
#include "window_system.h"

#ifdef KOBRINDALE_X11
#include <QDeadlineTimer>
#include <csignal>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace kobrindale {

std::shared_ptr<void> askX11Server(const QString& display, X11Answer& answer)
{
    const QByteArray name = display.toLocal8Bit();
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return nullptr;
    const pid_t child = fork();
    if (child == 0) { // libxcb's words (a refusal's) and the connection's error, then it is held
        close(ends[0]);
        dup2(ends[1], STDERR_FILENO);
        int screen = 0; // asked for, so that libxcb checks the server has it
        char error = char(xcb_connection_has_error(xcb_connect(name.constData(), &screen)));
        if (write(ends[1], &error, 1) == 1 && shutdown(ends[1], SHUT_WR) == 0)
            while (read(ends[1], &error, 1) > 0) { // until the program lets go, or ends
            }
        _exit(0);
    }
    close(ends[1]);
    std::shared_ptr<void> held(nullptr, [=](void*) { // the child ended and reaped with it
        close(ends[0]);
        if (child > 0 && kill(child, SIGKILL) == 0)
            waitpid(child, nullptr, 0);
    });
    QByteArray said;
    char buffer[512];
    ssize_t got = 1;
    pollfd answering{ends[0], POLLIN, 0};
    const QDeadlineTimer deadline(X11Answer::within * 1000);
    while (poll(&answering, 1, int(deadline.remainingTime())) > 0 &&
           (got = read(ends[0], buffer, sizeof buffer)) > 0)
        said.append(buffer, got);
    if (got > 0) {                 // the child has not closed its side in time
        const QByteArray cookies = // where libXau reads them
            qEnvironmentVariableIsSet("XAUTHORITY") ? qgetenv("XAUTHORITY")
                                                    : qgetenv("HOME") + "/.Xauthority";
        struct stat file;
        const bool endless = stat(cookies, &file) == 0 && !S_ISREG(file.st_mode);
        answer = {endless ? X11Answer::EndlessCookieFile : X11Answer::Silent,
                  endless ? QString::fromLocal8Bit(cookies) : QString()};
        return nullptr;
    }
    const int error = said.isEmpty() ? XCB_CONN_ERROR : said.back();
    said.chop(1);
    answer.words = QString::fromLocal8Bit(said.trimmed());
    answer.kind = error == 0                                ? X11Answer::Accepted
                  : error == XCB_CONN_CLOSED_PARSE_ERR      ? X11Answer::BadName
                  : error == XCB_CONN_CLOSED_INVALID_SCREEN ? X11Answer::NoSuchScreen
                  : answer.words.isEmpty()                  ? X11Answer::Unreachable
                                                            : X11Answer::Refused;
    return error == 0 ? held : nullptr;
}

} // namespace kobrindale

#else // Windows and macOS: no X server to ask
std::shared_ptr<void> kobrindale::askX11Server(const QString&, X11Answer&)
{
    return nullptr;
}
#endif
