// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// Timing for the benchmarks: the fastest of several rounds, so that a busy machine slows a
// figure only when every round is slowed.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

namespace kobrindale::bench {

// Nanoseconds per call of `work`, the best of `rounds` rounds of `calls` calls each.
template <typename Work>
double bestNanosPerCall(Work&& work, int calls, int rounds = 7)
{
    double best = std::numeric_limits<double>::max();
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int call = 0; call < calls; ++call)
            work();
        const std::chrono::duration<double, std::nano> elapsed =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count() / calls);
    }
    return best;
}

inline void printRatio(const char* what, double measured, double baseline, const char* unit)
{
    std::printf("%-44s %12.1f %s  baseline %12.1f %s  ratio %.2fx\n", what, measured, unit,
                baseline, unit, measured / baseline);
    std::fflush(stdout);
}

} // namespace kobrindale::bench
