#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# Instructions each program runs from launch to its first window mapped, counted by callgrind:
# the same figure on every run, however busy the machine. Prints one figure per program and
# each one's ratio to the first.
#
# first_map_instructions.sh <program> [<program>...]   (DISPLAY names an X server)
set -euo pipefail

# shellcheck source=../tools/x-helpers.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tools/x-helpers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Counts until Qt asks the X server to map the window: callgrind writes the counts so far to
# its first dump as xcb_map_window is entered.
count() {
    local program=$1 out pid
    out="$work/$(basename "$program")"
    valgrind --tool=callgrind --dump-before=xcb_map_window --callgrind-out-file="$out.%p" \
        "$program" >/dev/null 2>&1 &
    pid=$!
    until_true 60 grep -qs '^totals:' "$out.$pid.1" ||
        echo "first_map_instructions.sh: $(basename "$program") mapped no window within 60 s" >&2
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    awk '/^totals:/{print $2}' "$out.$pid.1"
}

first=
for program in "$@"; do
    instructions=$(count "$program")
    first=${first:-$instructions}
    printf '%-32s %12.1f M instructions   ratio %.3fx\n' "$(basename "$program")" \
        "$(bc -l <<<"$instructions / 1000000")" "$(bc -l <<<"$instructions / $first")"
done
