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

namespace {

// The child's words (a refusal's), the connection's error and, where it has none, its socket.
struct Message
{
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    char buffer[512];
    iovec data{buffer, sizeof buffer};
    msghdr header{nullptr, 0, &data, 1, control, sizeof control, 0};
};

// What the child said, within X11Answer::within, and the connection it handed over.
X11Answer answerFrom(int from, pid_t child, int& connection)
{
    Message message;
    QByteArray said;
    ssize_t got = 1;
    pollfd answering{from, POLLIN, 0};
    const QDeadlineTimer deadline(X11Answer::within * 1000);
    while (poll(&answering, 1, int(deadline.remainingTime())) > 0 &&
           (got = recvmsg(from, &message.header, MSG_CMSG_CLOEXEC)) > 0) {
        said.append(message.buffer, got);
        const cmsghdr* handed = CMSG_FIRSTHDR(&message.header);
        if (handed && handed->cmsg_type == SCM_RIGHTS)
            std::memcpy(&connection, CMSG_DATA(handed), sizeof connection);
        message.header.msg_controllen = sizeof message.control;
    }
    close(from);
    if (child > 0 && kill(child, SIGKILL) == 0) // ended now where it has not ended itself
        waitpid(child, nullptr, 0);
    if (got > 0) {                 // no answer in time
        const QByteArray cookies = // where libXau reads them
            qEnvironmentVariableIsSet("XAUTHORITY") ? qgetenv("XAUTHORITY")
                                                    : qgetenv("HOME") + "/.Xauthority";
        struct stat file;
        const bool endless = stat(cookies, &file) == 0 && !S_ISREG(file.st_mode);
        return {endless ? X11Answer::EndlessCookieFile : X11Answer::Silent,
                endless ? QString::fromLocal8Bit(cookies) : QString()};
    }
    const int error = said.isEmpty() ? XCB_CONN_ERROR : said.back();
    said.chop(1);
    X11Answer answer{X11Answer::Unreachable, QString::fromLocal8Bit(said.trimmed())};
    answer.kind = error == 0                                ? X11Answer::Accepted
                  : error == XCB_CONN_CLOSED_PARSE_ERR      ? X11Answer::BadName
                  : error == XCB_CONN_CLOSED_INVALID_SCREEN ? X11Answer::NoSuchScreen
                  : answer.words.isEmpty()                  ? X11Answer::Unreachable
                                                            : X11Answer::Refused;
    return answer;
}

} // namespace

X11Question::X11Question(const QString& display, void (*keepsWaiting)(const X11Answer&))
{
    const QByteArray name = display.toLocal8Bit();
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return;
    // Forked before the toolkit starts a thread, so that the child may call what it likes.
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        dup2(ends[1], STDERR_FILENO);
        int screen = 0; // asked for, so that libxcb checks the server has it
        xcb_connection_t* connection = xcb_connect(name.constData(), &screen);
        Message message;
        message.buffer[0] = char(xcb_connection_has_error(connection));
        message.data.iov_len = 1;
        const int socket = xcb_get_file_descriptor(connection);
        cmsghdr* handed = CMSG_FIRSTHDR(&message.header);
        *handed = {CMSG_LEN(sizeof socket), SOL_SOCKET, SCM_RIGHTS};
        std::memcpy(CMSG_DATA(handed), &socket, sizeof socket);
        message.header.msg_controllen = message.buffer[0] == 0 ? sizeof message.control : 0;
        _exit(sendmsg(ends[1], &message.header, 0) == 1 ? 0 : 1);
    }
    close(ends[1]);
    m_reading = std::thread([this, child, keepsWaiting, from = ends[0]] {
        m_answer = answerFrom(from, child, m_connection);
        if (keepsWaiting && m_answer.keepsToolkitWaiting())
            keepsWaiting(m_answer);
    });
}

X11Question::~X11Question()
{
    answer();
    if (m_connection >= 0)
        close(m_connection);
}

const X11Answer& X11Question::answer()
{
    if (m_reading.joinable())
        m_reading.join();
    return m_answer;
}

} // namespace kobrindale

#else // Windows and macOS: no X server to ask
kobrindale::X11Question::X11Question(const QString&, void (*)(const X11Answer&)) {}
kobrindale::X11Question::~X11Question() = default;
const kobrindale::X11Answer& kobrindale::X11Question::answer()
{
    return m_answer;
}
#endif
