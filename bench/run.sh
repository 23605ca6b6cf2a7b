#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# Builds the program and the benchmarks and prints every figure with its ratio against the
# baseline measured in the same run. Start-up and memory run on an Xvfb of their own.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/setup.sh" xvfb xauth libx11-dev >/dev/null
cmake --build "$root/build" --target composer_bench generate_bench bare_window bare_label_window startup_bench >/dev/null

echo "# $(date -u +%Y-%m-%d), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)"
"$root/build/bench/composer_bench"
echo
QT_QPA_PLATFORM=offscreen "$root/build/bench/generate_bench" 2>/dev/null
echo

# Start-up is measured to the first window mapped, so the X server runs without a window manager.
"$root/tools/x-session.sh" --wm none -- bash -c '
    build=$1 runs=$2
    "$build/bench/startup_bench" "$build/app/kobrindale" "$build/bench/bare_window" "$runs" 2>/dev/null
    echo
    echo "for comparison, against the bare window with one label in the program'"'"'s font:"
    "$build/bench/startup_bench" "$build/app/kobrindale" "$build/bench/bare_label_window" "$runs" \
        2>/dev/null | tail -n +2
' bash "$root/build" "${1:-15}"
