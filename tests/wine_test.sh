#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# Runs a Qt Test program built for Windows under Wine and prints its report. Qt Test sends a
# Windows program's report to the debugger's log unless standard output is a console, and under
# Wine a pipe is none, so the report goes through a file.
#
# wine_test.sh <test.exe> [arguments...]
set -uo pipefail

report=$(mktemp)
trap 'rm -f "$report"' EXIT
wine "$1" -o "$report,txt" "${@:2}"
status=$?
cat "$report"
exit "$status"
