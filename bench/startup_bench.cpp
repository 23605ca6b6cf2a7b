// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// Start-up to the first window mapped on the X server, and peak resident memory then: the
// program against a bare Qt window of the same size. Alternates the two, several runs each,
// and prints the medians and their ratios.
//
// startup_bench <program> <bare window> [runs]     (DISPLAY names an X server without a
// window manager, so that the program's own window is what gets mapped)
#include <X11/Xlib.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Run
{
    double startupMs;
    long peakKiB;
};

long peakResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return -1;
}

Run launch(Display* display, const char* program)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    XEvent event;
    for (;;) {
        XNextEvent(display, &event);
        if (event.type == MapNotify)
            break;
    }
    const std::chrono::duration<double, std::milli> startup =
        std::chrono::steady_clock::now() - start;
    usleep(300'000); // let the first paint finish before reading the peak
    const long peak = peakResidentKiB(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XSync(display, True); // drop the unmap and destroy events of this run
    return {startup.count(), peak};
}

template <typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_bench <program> <bare window> [runs]\n");
        return 2;
    }
    const int runs = argc > 3 ? std::atoi(argv[3]) : 15;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X server at DISPLAY\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);

    std::vector<double> programMs, bareMs;
    std::vector<long> programKiB, bareKiB;
    launch(display, argv[1]); // warm the file cache for both
    launch(display, argv[2]);
    for (int i = 0; i < runs; ++i) {
        const Run program = launch(display, argv[1]);
        const Run bare = launch(display, argv[2]);
        programMs.push_back(program.startupMs);
        programKiB.push_back(program.peakKiB);
        bareMs.push_back(bare.startupMs);
        bareKiB.push_back(bare.peakKiB);
    }

    std::printf("start-up and memory, median of %d runs, against a bare Qt window\n", runs);
    const double ms = median(programMs), bareMsMedian = median(bareMs);
    std::printf("%-44s %12.1f ms  baseline %12.1f ms  ratio %.2fx\n", "start-up to window mapped",
                ms, bareMsMedian, ms / bareMsMedian);
    const long kib = median(programKiB), bareKib = median(bareKiB);
    std::printf("%-44s %12ld KiB baseline %12ld KiB ratio %.2fx\n", "peak resident memory", kib,
                bareKib, double(kib) / double(bareKib));
    XCloseDisplay(display);
}
