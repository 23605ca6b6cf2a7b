#!/usr/bin/env bash
# Sets everything up on a Debian or Ubuntu machine, builds, and runs the whole test suite: once
# as the program ships (build/), once under AddressSanitizer and UndefinedBehaviorSanitizer with
# a minute of fuzzing (build-sanitizers/, with clang).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Beyond the build: the package checks' tools, an X server with a window manager for the
# end-to-end test, and clang with its sanitizer and fuzzer runtimes.
"$root/tools/setup.sh" desktop-file-utils appstream binutils-mingw-w64-x86-64 dpkg-dev file \
    xvfb xauth openbox xfwm4 metacity xdotool xclip x11-utils wmctrl clang libclang-rt-dev

cmake -S "$root" -B "$root/build-sanitizers" -G Ninja --log-level=WARNING \
    -DCMAKE_CXX_COMPILER=clang++ -DKOBRINDALE_SANITIZE=ON
cmake --build "$root/build-sanitizers"

status=0
echo "== The program as it ships"
ctest --test-dir "$root/build" --output-on-failure || status=1
echo "== Under AddressSanitizer and UndefinedBehaviorSanitizer, with fuzzing"
# The package checks need not run twice.
ctest --test-dir "$root/build-sanitizers" --output-on-failure --label-exclude packaging || status=1
exit "$status"
