#!/usr/bin/env bash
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

exec 3>"$(mktemp)"
display_file=/proc/$$/fd/3
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
for _ in $(seq 100); do [[ -s $display_file ]] && break; sleep 0.1; done
export DISPLAY=:$(head -1 "$display_file")
"$root/build/bench/startup_bench" \
    "$root/build/app/kobrindale" "$root/build/bench/bare_window" "${1:-15}" 2>/dev/null
echo
echo "for comparison, against the bare window with one label in the program's font:"
"$root/build/bench/startup_bench" \
    "$root/build/app/kobrindale" "$root/build/bench/bare_label_window" "${1:-15}" 2>/dev/null |
    tail -n +2
