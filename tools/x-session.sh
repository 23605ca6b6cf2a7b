#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
#
# Runs a command on an X server of its own, with a window manager, and ends both afterwards.
# The end-to-end tests, the benchmarks and the screenshots all start their X session here.
#
# x-session.sh [--wm openbox|xfwm4|metacity|none] [--screen WxHxD] -- command [args...]
# The command's exit status is the script's. The window manager is running, and has announced
# itself on the root window, before the command starts.
set -uo pipefail

wm=openbox
screen=1280x1024x24
while (($#)); do
    case $1 in
    --wm) wm=$2; shift 2 ;;
    --screen) screen=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "x-session.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
(($#)) || { echo "usage: x-session.sh [--wm NAME] [--screen WxHxD] -- command [args...]" >&2; exit 2; }

work=$(mktemp -d)
pids=()
cleanup() {
    ((${#pids[@]})) && kill "${pids[@]}" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

until_true() { # until_true <seconds> <command...>
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

# Xvfb picks a free display itself and writes its number once it is ready for clients.
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
until_true 10 test -s "$work/display" || { echo "x-session.sh: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=:$(head -1 "$work/display")
unset WAYLAND_DISPLAY XDG_SESSION_TYPE

wm_announced() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
case $wm in
none) ;;
openbox) openbox --sm-disable >"$work/wm.log" 2>&1 & pids+=($!) ;;
# Without compositing: Xvfb has no GL, and the program's windows are what is under test.
xfwm4) xfwm4 --compositor=off --sm-client-disable >"$work/wm.log" 2>&1 & pids+=($!) ;;
metacity) metacity --no-composite --sm-disable >"$work/wm.log" 2>&1 & pids+=($!) ;;
*) echo "x-session.sh: unknown window manager $wm" >&2; exit 2 ;;
esac
if [[ $wm != none ]]; then
    until_true 15 wm_announced || { echo "x-session.sh: $wm did not start" >&2; cat "$work/wm.log" >&2; exit 1; }
fi

"$@"
