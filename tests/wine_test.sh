#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# Runs a Qt Test program built for Windows under a Wine of its own (tools/wine-env.sh), ended
# with it, and prints its report as it is written. Qt Test sends a Windows program's report to
# the debugger's log unless standard output is a console, and under Wine a pipe is none, so the
# report goes through a file; it is followed while the test runs, so that a test stopped at its
# time limit shows how far it came. A test function that waits on Wine longer than
# QTEST_FUNCTION_TIMEOUT allows (each test sets it a little under its own time limit; 45 s where
# none is set) ends with Qt Test naming it.
#
# wine_test.sh <Windows build folder> <test.exe> [arguments...]
# wine_test.sh <Windows build folder> --prepare
#   makes the build's Wine folder that each test's own is copied from (the tests' fixture)
set -uo pipefail

# shellcheck source=../tools/wine-env.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tools/wine-env.sh" "$1"
shift
if [[ $1 == --prepare ]]; then
    wine_prepare
    exit
fi
export QTEST_FUNCTION_TIMEOUT=${QTEST_FUNCTION_TIMEOUT:-45000} # milliseconds
own=$(mktemp -d "${TMPDIR:-/tmp}/wine-test.XXXXXX")
trap 'rm -rf "$own"' EXIT
wine_own "$own/wine" || exit 1
trap 'wine_end; rm -rf "$own"' EXIT
report=$own/report.txt
wine "$1" -o "$report,txt" "${@:2}" &
wine=$!
tail -n +1 -F --pid="$wine" "$report" 2>/dev/null
wait "$wine"
