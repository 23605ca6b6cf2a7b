// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// Start-up to the first window mapped on the X server, and peak resident memory then: the
// program against the floor window (the same kinds of controls, nothing of the program's own)
// and the bare window (no text at all). Runs them in turn, a different one first each round, and
// prints each one's median and the median of the program's ratios to each baseline, round by
// round.
//
// startup_bench <runs> <program> <floor window> <bare window>   (DISPLAY names an X server
// without a window manager, so that the program's own window is what gets mapped)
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
    double peakKiB;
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
    return {startup.count(), double(peak)};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: startup_bench <runs> <program> <floor> <bare>\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    const char* const programs[] = {argv[2], argv[3], argv[4]}; // program, floor, bare
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X server at DISPLAY\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);

    for (const char* program : programs) // warm the file cache for all three
        launch(display, program);
    std::vector<Run> results[3];
    for (int round = 0; round < runs; ++round) {
        for (int i = 0; i < 3; ++i) {
            const int which = (round + i) % 3;
            results[which].push_back(launch(display, programs[which]));
        }
    }
    XCloseDisplay(display);

    const auto figure = [&](const char* what, const char* unit, double Run::*field) {
        std::vector<double> own, floor, bare, toFloor, toBare;
        for (int round = 0; round < runs; ++round) {
            own.push_back(results[0][round].*field);
            floor.push_back(results[1][round].*field);
            bare.push_back(results[2][round].*field);
            toFloor.push_back(own.back() / floor.back());
            toBare.push_back(own.back() / bare.back());
        }
        std::printf("%-32s %9.1f %-3s floor %9.1f %-3s ratio %.3fx   bare %9.1f %-3s ratio %.3fx\n",
                    what, median(own), unit, median(floor), unit, median(toFloor), median(bare),
                    unit, median(toBare));
    };
    std::printf("start-up and memory, medians of %d rounds; ratios are medians of the rounds' "
                "ratios\n",
                runs);
    figure("start-up to window mapped", "ms", &Run::startupMs);
    figure("peak resident memory", "KiB", &Run::peakKiB);
}
