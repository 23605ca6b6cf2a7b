#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# The real program where no window can be opened: it says the true reason in one line on standard
# error, prints nothing else, and ends with status 1, without the toolkit's abort; a platform the
# user names that starts and has a screen is used as named.
#
# no_window.sh <program>
set -uo pipefail

program=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=checks.sh
source "$here/checks.sh"
# shellcheck source=../tools/x-helpers.sh
source "$here/../tools/x-helpers.sh"
require_tools Xvfb:xvfb xauth:xauth
# The caller's desktop plays no part: each row names what the program finds.
desktop=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE -u XAUTHORITY)

said_just() { # said_just <reason, where * stands for any text>: the one line on standard error
    # shellcheck disable=SC2053 # the reason is a pattern
    [[ $(cat "$work/err") == "kobrindale: cannot open a window: "$1 ]]
}
says_no_window() { # says_no_window <what> <reason, where * stands for any text> <command...>
    local what=$1 reason=$2 status
    shift 2
    timeout 20 "$@" >"$work/out" 2>"$work/err"
    status=$?
    check "$what: status 1 (was $status)" test "$status" = 1
    check "$what: one line, \"$reason\"" said_just "$reason"
    check "$what: nothing on standard output" test ! -s "$work/out"
}

# An X server that lets in only those with its cookie.
cookie() { head -c 16 /dev/urandom | od -An -tx1 | tr -d ' \n'; }
xauth -q -f "$work/server" add :0 . "$(cookie)" 2>/dev/null
start_xvfb "$work/xvfb.log" -auth "$work/server" -nolisten tcp ||
    { echo "Xvfb did not start on any free display"; cat "$work/xvfb.log"; exit 1; }
pids+=("$xvfb_pid")
display=$xvfb_display
xauth -q -f "$work/right" add "$display" . "$(xauth -f "$work/server" list | awk '{print $3}')" 2>/dev/null
xauth -q -f "$work/wrong" add "$display" . "$(cookie)" 2>/dev/null
with_x=("${desktop[@]}" DISPLAY="$display" XAUTHORITY="$work/right")
mkdir -m 700 "$work/runtime"

echo "# no display at all"
says_no_window "nothing set" \
    "no X11 or Wayland display (DISPLAY and WAYLAND_DISPLAY are not set)" \
    "${desktop[@]}" "$program"
says_no_window "xcb named, in capitals, nothing set" "no X11 display (DISPLAY is not set)" \
    "${desktop[@]}" QT_QPA_PLATFORM=XCB "$program"

echo "# an X server that will not have it"
says_no_window "an X server that is not there" "the X server at :987 cannot be reached" \
    "${desktop[@]}" DISPLAY=:987 "$program"
cookie_hint="XAUTHORITY or the cookie in it does not match the server's"
says_no_window "a wrong cookie" \
    "the X server at $display refused the connection (Invalid MIT-MAGIC-COOKIE-1 key): $cookie_hint" \
    "${desktop[@]}" DISPLAY="$display" XAUTHORITY="$work/wrong" "$program"
says_no_window "no cookie" \
    "the X server at $display refused the connection (Authorization required, but no authorization protocol specified): $cookie_hint" \
    "${desktop[@]}" DISPLAY="$display" XAUTHORITY=/dev/null "$program"
says_no_window "a screen the server does not have" \
    "the X server at $display has no screen 9 (DISPLAY is $display.9)" \
    "${desktop[@]}" DISPLAY="$display.9" XAUTHORITY="$work/right" "$program"

echo "# platforms"
known="it has *offscreen, *xcb" # the platforms this machine's toolkit has
says_no_window "a misspelt platform, with an X server there" \
    "the toolkit has no platform \"xcbx\" (named in QT_QPA_PLATFORM); $known" \
    "${with_x[@]}" QT_QPA_PLATFORM=xcbx "$program"
says_no_window "an unknown platform" \
    "the toolkit has no platform \"nonesuch\" (named in QT_QPA_PLATFORM); $known" \
    "${desktop[@]}" QT_QPA_PLATFORM=nonesuch "$program"
says_no_window "linuxfb without a framebuffer" "the platform \"linuxfb\" started but offers no screen" \
    "${desktop[@]}" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=linuxfb:fb=/dev/null "$program"
says_no_window "vkkhrdisplay" "the platform \"vkkhrdisplay\" cannot show a window of widgets" \
    "${desktop[@]}" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=vkkhrdisplay "$program"

echo "# a screen of too few colours, and no runtime folder, whose warning stays unsaid"
says_no_window "an 8-bit screen" "the screen has 8-bit colour; 15-bit or more is needed" \
    bash "$here/../tools/x-session.sh" --wm none --screen 1024x768x8 -- \
    env -u XDG_RUNTIME_DIR "$program"

echo "# platforms the user names that start and have a screen"
for platform in offscreen minimal; do
    "${desktop[@]}" QT_QPA_PLATFORM=$platform XDG_RUNTIME_DIR="$work/runtime" timeout 2 "$program" \
        >"$work/out" 2>"$work/err"
    check "$platform is used as named: still running after 2 s" test $? = 124
    check "and says nothing" test ! -s "$work/err"
done
"${with_x[@]}" QT_QPA_PLATFORM=XCB XDG_RUNTIME_DIR="$work/runtime" timeout 2 "$program" \
    >"$work/out" 2>"$work/err"
check "XCB is read as xcb: still running after 2 s" test $? = 124

finish
