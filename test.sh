#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# Sets everything up on Debian 13 or 12, builds, and runs the whole test suite in
# three builds: as the program ships (build/, gcc), with plain clang (build-clang/), and under
# AddressSanitizer and UndefinedBehaviorSanitizer with a minute of fuzzing (build-sanitizers/,
# clang); and a fourth, for Windows under Wine (build-windows/), where Qt for Windows is cached.
#
# ./test.sh [ctest options]
#   With options, only build/ is built, and only the tests they select run there, as CTest runs
#   them: ./test.sh -R '^end_to_end@openbox$'
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

"$root/tools/setup.sh" "$root/tools/test-packages"
# The set-up built the program; now everything else in its folder, the tests among it.
cmake --build "$root/build" --parallel "$(nproc)"
(($#)) && exec ctest --test-dir "$root/build" "$@"

# The program builds without a warning; these two builds hold it to that (build/, which ./run.sh
# shares, stays lenient towards a newer compiler's new warnings).
cmake -S "$root" -B "$root/build-clang" -G Ninja --log-level=WARNING -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build "$root/build-clang"
cmake -S "$root" -B "$root/build-sanitizers" -G Ninja --log-level=WARNING \
    -DCMAKE_CXX_COMPILER=clang++ -DKOBRINDALE_SANITIZE=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build "$root/build-sanitizers"

status=0
echo "== The program as it ships (gcc)"
ctest --test-dir "$root/build" --output-on-failure || status=1
# The package and licence checks need not run more than once.
echo "== Built with clang"
ctest --test-dir "$root/build-clang" --output-on-failure --label-exclude packaging || status=1
echo "== Under AddressSanitizer and UndefinedBehaviorSanitizer, with fuzzing"
ctest --test-dir "$root/build-sanitizers" --output-on-failure --label-exclude packaging || status=1
# Built for Windows and run under Wine, when Qt for Windows has been built here before: building
# it takes far too long for every run on a new machine.
"$root/tools/windows.sh" --if-cached || status=1
exit "$status"
