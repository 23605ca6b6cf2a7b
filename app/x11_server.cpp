// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// A child process connects, as xcb_connect cannot be cancelled: one that has no answer in time is
// ended. The answer's words are those of the line the program says.
#include "x11_server.h"

#include <QRegularExpression>

#ifdef KOBRINDALE_X11
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <csignal>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#endif

namespace kobrindale {

// A live X server answers in milliseconds, under valgrind too.
constexpr int answerWithin = 5; // seconds

#ifdef KOBRINDALE_X11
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
        int screen = 0; // given, so that libxcb checks the server has it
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
    const QDeadlineTimer deadline(answerWithin * 1000);
    while (poll(&answering, 1, int(deadline.remainingTime())) > 0 &&
           (got = read(ends[0], buffer, sizeof buffer)) > 0)
        said.append(buffer, got);
    if (got > 0) { // no end to the answer in time
        const QString cookies =
            qEnvironmentVariable("XAUTHORITY", QDir::homePath() + "/.Xauthority");
        struct stat file;
        const bool endless = stat(QFile::encodeName(cookies), &file) == 0 && !S_ISREG(file.st_mode);
        answer = {endless ? X11Answer::EndlessCookieFile : X11Answer::Silent,
                  endless ? cookies : QString()};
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
#else // Windows and macOS: no X server to ask
std::shared_ptr<void> askX11Server(const QString&, X11Answer&)
{
    return nullptr;
}
#endif

QString whyX11(const QString& display, const X11Answer& answer)
{
    const qsizetype colon = display.lastIndexOf(u':'), dot = display.indexOf(u'.', colon);
    const bool screen = colon >= 0 && dot >= 0; // ":325.9" is the server ":325" and its screen 9
    const QString at = "the X server at " + (screen ? display.left(dot) : display);
    static const QRegularExpression cookie("(?i)author|key|protocol"); // a cookie's refusal
    switch (answer.kind) {
    case X11Answer::Accepted:
        return "the toolkit could not use " + at;
    case X11Answer::Refused:
        return at + " refused the connection (" + answer.words + ")" +
               (answer.words.contains(cookie)
                    ? ": XAUTHORITY or the cookie in it does not match the server's"
                    : "");
    case X11Answer::NoSuchScreen:
        return at + " has no screen " + (screen ? display.mid(dot + 1) : "0") + " (DISPLAY is " +
               display + ")";
    case X11Answer::BadName:
        return "DISPLAY \"" + display + "\" does not name an X server";
    case X11Answer::Silent:
        return at + " took the connection but did not answer in " + QString::number(answerWithin) +
               " s";
    case X11Answer::EndlessCookieFile:
        return "reading the X server's cookie from " + answer.words +
               " does not end: it is not a regular file";
    default:
        return at + " cannot be reached";
    }
}

} // namespace kobrindale
