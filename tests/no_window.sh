#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# The real program where no window can be opened: it says why in one line on standard error and
# ends with status 1, without the toolkit's abort. A platform the user names is still honoured.
#
# no_window.sh <program>
set -uo pipefail

program=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=checks.sh
source "$here/checks.sh"
# The caller's desktop plays no part: each row names what the program finds.
desktop=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE)

says_no_window() { # says_no_window <what> <reason> <command...>
    local what=$1 reason=$2 status
    shift 2
    timeout 10 "$@" >"$work/out" 2>"$work/err"
    status=$?
    check "$what: status 1 (was $status)" test "$status" = 1
    check "$what: one line, \"$reason\"" \
        test "$(cat "$work/err")" = "kobrindale: cannot open a window: $reason"
    check "$what: nothing on standard output" test ! -s "$work/out"
}

says_no_window "no display" \
    "no X11 or Wayland display (DISPLAY and WAYLAND_DISPLAY are not set)" \
    "${desktop[@]}" "$program"
says_no_window "an X server that is not there" "the X server at :987 cannot be reached" \
    "${desktop[@]}" DISPLAY=:987 "$program"
says_no_window "an unknown platform" \
    "the platform \"nonesuch\" named in QT_QPA_PLATFORM cannot be started" \
    "${desktop[@]}" QT_QPA_PLATFORM=nonesuch "$program"
says_no_window "an 8-bit screen" "the screen has 8-bit colour; 15-bit or more is needed" \
    bash "$here/../tools/x-session.sh" --wm none --screen 1024x768x8 -- "$program"

# A platform the user names opens the window there: the program is still running, silent.
mkdir -m 700 "$work/runtime"
"${desktop[@]}" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" timeout 2 "$program" \
    >"$work/out" 2>"$work/err"
check "a named platform is honoured (offscreen: still running after 2 s)" test $? = 124
check "and says nothing" test ! -s "$work/err"

finish
