// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// Start-up to the first window mapped on the X server, and peak resident memory then: the
// program against its baselines (bench/README.md says what each one holds). Runs them all in
// turn, a different one first each round, so that a busy spell of the machine falls on each
// alike; prints each one's median, and the median of the program's ratios to each baseline,
// round by round, with the middle half of those ratios as their spread.
//
// startup_bench <rounds> <program> <baseline>...   (DISPLAY names an X server without a window
// manager, so that the program's own window is what gets mapped)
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

// The value at `fraction` of the way through the sorted values, between neighbours where it
// falls between them: 0.5 is the median, 0.25 and 0.75 bound the middle half.
double quantile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const double at = fraction * double(values.size() - 1);
    const auto below = std::size_t(at);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (at - double(below)) * (values[above] - values[below]);
}

std::string name(const char* path)
{
    const std::string whole = path;
    return whole.substr(whole.find_last_of('/') + 1);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: startup_bench <rounds> <program> <baseline>...\n");
        return 2;
    }
    const int rounds = std::max(1, std::atoi(argv[1]));
    const std::vector<const char*> programs(argv + 2, argv + argc); // the program first
    const std::size_t count = programs.size();
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X server at DISPLAY\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);

    for (const char* program : programs) // warm the file cache for all of them
        launch(display, program);
    std::vector<std::vector<Run>> results(count);
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t which = (std::size_t(round) + i) % count;
            results[which].push_back(launch(display, programs[which]));
        }
    }
    XCloseDisplay(display);

    const auto figure = [&](const char* what, const char* unit, double Run::*field) {
        std::vector<double> own;
        for (const Run& run : results[0])
            own.push_back(run.*field);
        std::printf("%-28s %-20s %9.1f %s\n", what, name(programs[0]).c_str(), quantile(own, 0.5),
                    unit);
        for (std::size_t which = 1; which < count; ++which) {
            std::vector<double> theirs, ratios;
            for (int round = 0; round < rounds; ++round) {
                theirs.push_back(results[which][round].*field);
                ratios.push_back(own[round] / theirs.back());
            }
            std::printf("%-28s %-20s %9.1f %-3s ratio %.3fx  middle half %.3fx to %.3fx\n", "",
                        name(programs[which]).c_str(), quantile(theirs, 0.5), unit,
                        quantile(ratios, 0.5), quantile(ratios, 0.25), quantile(ratios, 0.75));
        }
    };
    std::printf("start-up and memory, medians of %d rounds; each ratio is the median of the "
                "rounds' ratios\n",
                rounds);
    figure("start-up to window mapped", "ms", &Run::startupMs);
    figure("peak resident memory", "KiB", &Run::peakKiB);
}
