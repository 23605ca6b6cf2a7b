#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# The real program on a Wayland session, under GNOME's compositor mutter running headless with
# Xwayland: with an X server at hand it runs through it, and its windows stand where they belong
# and keep off the task bar; when the user names Wayland, or no X server is at hand, it runs as
# a Wayland client.
#
# wayland_session.sh <program>
set -uo pipefail

if [[ ${1:-} != --inside ]]; then
    program=$1
    for tool in mutter Xwayland dbus-run-session xdotool xwininfo xprop; do
        command -v "$tool" >/dev/null || { echo "missing $tool: ./test.sh installs it"; exit 1; }
    done
    runtime=$(mktemp -d)
    trap 'rm -rf "$runtime"' EXIT
    chmod 700 "$runtime"
    # mutter hands the command it runs WAYLAND_DISPLAY, DISPLAY and the XAUTHORITY file it
    # leaves in the runtime folder.
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" \
        timeout 120 dbus-run-session -- \
        mutter --wayland --headless --virtual-monitor 1280x1024 -- \
        bash "${BASH_SOURCE[0]}" --inside "$program" "$runtime/result" >"$runtime/mutter.log" 2>&1
    grep -E '^(ok|not ok|#) ' "$runtime/mutter.log"
    if [[ ! -s $runtime/result ]]; then
        echo "the session did not finish; mutter said:"
        tail -20 "$runtime/mutter.log"
        exit 1
    fi
    cat "$runtime/result"
    grep -q ' 0 failed$' "$runtime/result"
    exit
fi

program=$2 result=$3
export XDG_SESSION_TYPE=wayland
# shellcheck source=x_checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_checks.sh"
# What the program said to the compositor, as WAYLAND_DEBUG logs it.
titled_on_wayland() {
    until_true 10 grep -q 'xdg_toplevel@[0-9]*\.set_title("Kobrindale HTML Code Generator v1.0")' "$1"
}

echo "# a Wayland session with Xwayland (DISPLAY=$DISPLAY, WAYLAND_DISPLAY=$WAYLAND_DISPLAY)"
"$program" &
pid=$!
main=$(find_x_window "$main_title" 10)
check "the main window is an X window" test -n "$main"
check "its client area stands at 318,139, 353 x 542" test "$(geometry "$main")" = "318,139 353x542"
xdotool windowactivate --sync "$main" 2>/dev/null
xdotool key shift+Tab Return # About, from the first field
about=$(find_x_window "$about_title" 5)
check "the About window is an X window" test -n "$about"
check "its client area stands at 156,129, 382 x 237" test "$(geometry "$about")" = "156,129 382x237"
check "it has no task-bar entry" sh -c "xprop -id '$about' _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR"
kill "$pid"
wait "$pid" 2>/dev/null

echo "# the user names Wayland"
QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$program" 2>"$result.named" &
pid=$!
check "the program opens its main window as a Wayland client" titled_on_wayland "$result.named"
check "and no X window" test -z "$(find_x_window "$main_title" 1)"
kill "$pid"
wait "$pid" 2>/dev/null

echo "# no X server at hand"
env -u DISPLAY WAYLAND_DEBUG=client "$program" 2>"$result.alone" &
pid=$!
check "the program opens its main window as a Wayland client" titled_on_wayland "$result.alone"
kill "$pid"
wait "$pid" 2>/dev/null

echo "$passed passed, $failed failed" >"$result"
