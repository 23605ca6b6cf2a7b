#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# Runs a Qt Test program built for Windows under Wine and prints its report as it is written.
# Qt Test sends a Windows program's report to the debugger's log unless standard output is a
# console, and under Wine a pipe is none, so the report goes through a file; it is followed
# while the test runs, so that a test stopped at its time limit shows how far it came. A test
# function that waits on Wine longer than QTEST_FUNCTION_TIMEOUT allows (each test sets it a
# little under its own time limit; 45 s where none is set) ends with Qt Test naming it.
#
# wine_test.sh <Windows build folder> <test.exe> [arguments...]
set -uo pipefail

# shellcheck source=../tools/wine-env.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tools/wine-env.sh" "$1"
shift
export QTEST_FUNCTION_TIMEOUT=${QTEST_FUNCTION_TIMEOUT:-45000} # milliseconds
report=$(mktemp)
trap 'rm -f "$report"' EXIT
wine "$1" -o "$report,txt" "${@:2}" &
wine=$!
tail -n +1 -F --pid="$wine" "$report" 2>/dev/null
wait "$wine"
status=$?
# The prefix's Wine ends with the test: a wineserver still running when the next test starts would
# hand it the desktop and the screens of this test's X server, which ends with this test.
timeout 60 wineserver -k 2>/dev/null
timeout 60 wineserver -w
exit "$status"
