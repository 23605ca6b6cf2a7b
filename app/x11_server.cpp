// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The X server asked by a child process, as xcb_connect cannot be cancelled: one with no answer in
// time is ended; one that has answered hands its connection over and ends.
#include "window_system.h"

#ifdef KOBRINDALE_X11
#include <QDeadlineTimer>
#include <csignal>
#include <cstring>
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
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    char buffer[512];
    iovec data{buffer, 1};
    msghdr message{nullptr, 0, &data, 1, control, sizeof control, 0};
    const pid_t child = fork();
    if (child == 0) { // libxcb's words (a refusal's), then the connection's error and its socket
        close(ends[0]);
        dup2(ends[1], STDERR_FILENO);
        int screen = 0; // asked for, so that libxcb checks the server has it
        xcb_connection_t* connection = xcb_connect(name.constData(), &screen);
        buffer[0] = char(xcb_connection_has_error(connection));
        const int socket = xcb_get_file_descriptor(connection);
        cmsghdr* handed = CMSG_FIRSTHDR(&message);
        *handed = {CMSG_LEN(sizeof socket), SOL_SOCKET, SCM_RIGHTS};
        std::memcpy(CMSG_DATA(handed), &socket, sizeof socket);
        message.msg_controllen = buffer[0] == 0 ? sizeof control : 0;
        _exit(sendmsg(ends[1], &message, 0) == 1 ? 0 : 1);
    }
    close(ends[1]);
    QByteArray said;
    ssize_t got = 1;
    int socket = -1; // the connection, held once the child has handed it over
    pollfd answering{ends[0], POLLIN, 0};
    const QDeadlineTimer deadline(X11Answer::within * 1000);
    data.iov_len = sizeof buffer;
    while (poll(&answering, 1, int(deadline.remainingTime())) > 0 &&
           (got = recvmsg(ends[0], &message, MSG_CMSG_CLOEXEC)) > 0) {
        said.append(buffer, got);
        const cmsghdr* handed = CMSG_FIRSTHDR(&message);
        if (handed && handed->cmsg_type == SCM_RIGHTS)
            std::memcpy(&socket, CMSG_DATA(handed), sizeof socket);
        message.msg_controllen = sizeof control;
    }
    close(ends[0]);
    if (child > 0 && kill(child, SIGKILL) == 0) // ended now where it has not ended itself
        waitpid(child, nullptr, 0);
    if (got > 0) {                 // no answer in time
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
    if (socket < 0)
        return nullptr;
    return {nullptr, [socket](void*) {
                close(socket);
            }};
}

X11Watch::X11Watch(const QString& display, void (*keepsWaiting)(const X11Answer&))
    : m_watching([this, display, keepsWaiting, started = m_started.get_future()] {
          if (started.wait_for(std::chrono::seconds(1)) == std::future_status::ready)
              return;
          X11Answer answer;
          m_connection = askX11Server(display, answer);
          if (answer.keepsToolkitWaiting())
              keepsWaiting(answer);
      })
{
}

X11Watch::~X11Watch()
{
    m_started.set_value();
    m_watching.join();
}

} // namespace kobrindale

#else // Windows and macOS: no X server to ask
std::shared_ptr<void> kobrindale::askX11Server(const QString&, X11Answer&)
{
    return nullptr;
}
kobrindale::X11Watch::X11Watch(const QString&, void (*)(const X11Answer&)) {}
kobrindale::X11Watch::~X11Watch() = default;
#endif
