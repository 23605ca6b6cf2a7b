// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// Standard error held in a memory file: the program writes no file of its own, and a read-only or
// full /tmp changes nothing.
#include "window_system.h"

#ifdef __unix__
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

extern "C" void __sanitizer_set_death_callback(void (*)()) __attribute__((weak));
#endif

namespace kobrindale {
#ifdef __unix__
namespace {
int memory = -1, setAside = -1; // the memory file; standard error as it was, meanwhile
} // namespace

void holdStandardError()
{
    memory = memfd_create("standard error", MFD_CLOEXEC);
    setAside = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (setAside < 0 || dup2(memory, STDERR_FILENO) < 0)
        memory = -1;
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

void releaseStandardError(bool say)
{
    const int held = std::exchange(memory, -1);
    if (held < 0 || dup2(setAside, STDERR_FILENO) < 0)
        return;
    char buffer[4096];
    off_t at = 0;
    for (ssize_t got; say && (got = pread(held, buffer, sizeof buffer, at)) > 0; at += got)
        say = write(STDERR_FILENO, buffer, std::size_t(got)) == got;
    close(held);
    close(setAside);
}

#else // elsewhere standard error is left as it is
void holdStandardError() {}
void releaseStandardError(bool) {}
#endif
} // namespace kobrindale
