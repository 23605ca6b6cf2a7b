#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# Sets everything up on Debian 13 or 12, builds, and runs the whole test suite in
# three builds: as the program ships (build/, gcc), with plain clang (build-clang/), and under
# AddressSanitizer and UndefinedBehaviorSanitizer with a minute of fuzzing (build-sanitizers/,
# clang); and a fourth, for Windows under Wine (build-windows/), where Qt for Windows is cached.
#
# The suites run at once: their tests mostly wait on X servers, window managers and Wine, which
# leaves the cores to the builds. The Windows build and its tests, which run one at a time and
# take longest, start first; the three Linux builds are made one after another, each with every
# core and at a lower priority than the tests, and each build's suite starts as soon as it is
# built. What each says is kept and said whole when it ends, in that order (tools/at-once.sh).
#
# ./test.sh [ctest options]
#   With options, only build/ is built, and only the tests they select run there, as CTest runs
#   them: ./test.sh -R '^end_to_end@openbox$'
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

"$root/tools/setup.sh" "$root/tools/test-packages"
if (($#)); then
    # The set-up built the program; now everything else in its folder, the tests among it.
    cmake --build "$root/build" --parallel "$(nproc)"
    exec ctest --test-dir "$root/build" "$@"
fi
set +e
# shellcheck source=tools/at-once.sh
source "$root/tools/at-once.sh"

# Built for Windows and run under Wine, when Qt for Windows has been built here before: building
# it takes far too long for every run on a new machine.
at_once "Built for Windows and run under Wine" "$root/tools/windows.sh" --if-cached

# The program builds without a warning; the clang builds hold it to that (build/, which ./run.sh
# shares, stays lenient towards a newer compiler's new warnings).
status=0
cmake -S "$root" -B "$root/build-clang" -G Ninja --log-level=WARNING -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON || status=1
cmake -S "$root" -B "$root/build-sanitizers" -G Ninja --log-level=WARNING \
    -DCMAKE_CXX_COMPILER=clang++ -DKOBRINDALE_SANITIZE=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON ||
    status=1

# Each suite runs as many tests at once as there are cores, up to eight: three suites share the
# machine, and more sessions at once only wait on each other.
tests_at_once=$(($(nproc) < 8 ? $(nproc) : 8))
suite() { # suite <title> <build folder> [ctest options]: built, then its suite started
    if nice cmake --build "$2" --parallel "$(nproc)"; then
        at_once "$1" ctest --test-dir "$2" --output-on-failure --parallel "$tests_at_once" "${@:3}"
    else
        echo "== $1: not built"
        status=1
    fi
}
suite "The program as it ships (gcc)" "$root/build"
# The package and licence checks need not run more than once.
suite "Built with clang" "$root/build-clang" --label-exclude packaging
suite "Under AddressSanitizer and UndefinedBehaviorSanitizer, with fuzzing" "$root/build-sanitizers" \
    --label-exclude packaging
in_order || status=1
exit "$status"
