#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# Builds the program and the benchmarks and prints every figure with its ratio against the
# baseline measured in the same run. Start-up, memory and instruction counts run on an X server
# of their own, without a window manager.
#
# bench/run.sh [start-up rounds, 15 when not given]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build
"$root/tools/setup.sh" xvfb xauth libx11-dev valgrind bc >/dev/null
cmake --build "$build" --target kobrindale composer_bench generate_bench screen_reader_bench \
    floor_window uic_window bare_window startup_bench >/dev/null

echo "# $(date -u +%Y-%m-%d), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)"
"$build/bench/composer_bench"
echo
QT_QPA_PLATFORM=offscreen "$build/bench/generate_bench" 2>/dev/null
echo
QT_QPA_PLATFORM=offscreen "$build/bench/screen_reader_bench" 2>/dev/null
echo

# The program's own window is the first one mapped only where no window manager frames it.
"$root/tools/x-session.sh" --wm none -- \
    "$build/bench/startup_bench" "${1:-15}" "$build/app/kobrindale" "$build/bench/floor_window" \
    "$build/bench/uic_window" "$build/bench/bare_window" 2>/dev/null
echo
echo "instructions from launch to the first window mapped (callgrind), against the floor window"
"$root/tools/x-session.sh" --wm none -- "$root/bench/first_map_instructions.sh" \
    "$build/bench/floor_window" "$build/app/kobrindale" "$build/bench/uic_window" \
    "$build/bench/bare_window"
