#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# The real program on a Wayland session, under GNOME's compositor mutter running headless with
# Xwayland: with an X server at hand it runs through it, and its windows stand where they belong
# and keep off the task bar; when the user names Wayland, or no X server is at hand, it runs as
# a Wayland client.
#
# wayland_session.sh <program> <design table>
# Run it under tools/x-session.sh --wayland, which starts the compositor.
set -uo pipefail

program=$1 design_table=$2
[[ -n ${WAYLAND_DISPLAY:-} && -n ${DISPLAY:-} ]] ||
    { echo "no Wayland session: run this under tools/x-session.sh --wayland"; exit 1; }
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=checks.sh
source "$here/checks.sh"
# shellcheck source=design.sh
source "$here/design.sh"
# shellcheck source=../tools/x-helpers.sh
source "$here/../tools/x-helpers.sh"
require_tools xdotool:xdotool xwininfo:x11-utils xprop:x11-utils
export XDG_SESSION_TYPE=wayland

# What the program said to the compositor, as WAYLAND_DEBUG logs it.
titled_on_wayland() {
    until_true 20 grep -q -F "set_title(\"$main_title\")" "$1"
}
skips_task_bar() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR; }
stop_program() {
    kill "$pid"
    wait "$pid" 2>/dev/null
}

echo "# a Wayland session with Xwayland (DISPLAY=$DISPLAY, WAYLAND_DISPLAY=$WAYLAND_DISPLAY)"
"$program" &
pid=$!
pids+=("$pid")
main=$(find_x_window "$main_title" 30)
check "the main window is an X window" test -n "$main"
check "its client area stands at $main_place" test "$(geometry "$main")" = "$main_place"
bounded 5 xdotool windowactivate --sync "$main" 2>/dev/null
xdotool key shift+Tab Return # About, from the first field
about=$(find_x_window "$about_title" 20)
check "the About window is an X window" test -n "$about"
check "its client area stands at $about_place" test "$(geometry "$about")" = "$about_place"
check "it has no task-bar entry" skips_task_bar "$about"
stop_program

echo "# the user names Wayland"
QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$program" 2>"$work/named" &
pid=$!
pids+=("$pid")
check "the program opens its main window as a Wayland client" titled_on_wayland "$work/named"
check "and no X window" test -z "$(find_x_window "$main_title" 1)"
stop_program

echo "# no X server at hand"
env -u DISPLAY WAYLAND_DEBUG=client "$program" 2>"$work/alone" &
pid=$!
pids+=("$pid")
check "the program opens its main window as a Wayland client" titled_on_wayland "$work/alone"
stop_program

finish
