#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
#
# Runs a command in a desktop session of its own and ends the session afterwards. The end-to-end
# tests, the Wayland session test, the benchmarks and the screenshots all start their sessions
# here, and nothing of the caller's desktop reaches them: each has its own D-Bus session bus
# (dbus-run-session), its own home, runtime, configuration and cache folders, and none of the
# caller's display, bus, toolkit or input-method variables.
#
# x-session.sh [--wm openbox|xfwm4|metacity|kwin|none] [--screen WxHxD] -- command [args...]
#     An X server (Xvfb) with that window manager, running and announced on the root window
#     before the command starts.
# x-session.sh --wayland [--screen WxH] -- command [args...]
#     GNOME's compositor mutter, headless, with Xwayland: the command gets WAYLAND_DISPLAY and
#     DISPLAY.
# The command's exit status is the script's. The session's folder (its home, and the logs of the
# X server, the window manager or mutter, and the bus) is removed afterwards; with
# KOBRINDALE_KEEP_SESSION=1 in the environment it is kept, and the script says where.
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=x-helpers.sh
source "$here/x-helpers.sh"

if [[ ${1:-} != --inside ]]; then
    wm=openbox screen=1280x1024x24
    while (($#)); do
        case $1 in
        --wm) wm=$2; shift 2 ;;
        --wayland) wm=wayland; shift ;;
        --screen) screen=$2; shift 2 ;;
        --) shift; break ;;
        *) echo "x-session.sh: unknown option $1" >&2; exit 2 ;;
        esac
    done
    (($#)) || { echo "usage: x-session.sh [--wm NAME | --wayland] [--screen WxHxD] -- command [args...]" >&2; exit 2; }
    require() { # require <command> <Debian package>
        command -v "$1" >/dev/null || { echo "x-session.sh: $1 is missing (Debian package $2)" >&2; exit 1; }
    }
    require dbus-run-session dbus
    case $wm in
    wayland) require mutter mutter; require Xwayland xwayland ;;
    none | openbox | xfwm4 | metacity | kwin)
        require Xvfb xvfb
        require xprop x11-utils
        case $wm in
        openbox | xfwm4 | metacity) require "$wm" "$wm" ;;
        kwin) require kwin_x11 kwin-x11 ;;
        esac ;;
    *) echo "x-session.sh: unknown window manager $wm" >&2; exit 2 ;;
    esac

    work=$(mktemp -d "${TMPDIR:-/tmp}/x-session.XXXXXX")
    end_session() {
        if [[ ${KOBRINDALE_KEEP_SESSION:-} == 1 ]]; then
            echo "x-session.sh: kept the session's folder: $work" >&2
        else
            rm -rf "$work"
        fi
    }
    trap end_session EXIT
    mkdir -m 700 "$work/home" "$work/runtime" "$work/config" "$work/cache" "$work/data"
    # What ties a process to a desktop: the caller's display, session bus, session manager,
    # input method and toolkit settings. Variables the command was given on purpose, such as
    # the sanitizers' options, pass through.
    unset_desktop=()
    for name in $(compgen -e); do
        case $name in
        DISPLAY | XAUTHORITY | WAYLAND_* | DBUS_* | AT_SPI_* | XDG_* | SESSION_MANAGER | \
            DESKTOP_SESSION | GNOME_* | KDE_* | GTK_* | GDK_* | QT_* | XMODIFIERS | *_IM_MODULE)
            unset_desktop+=(-u "$name") ;;
        esac
    done
    # The session's bus must be there before the X server and the window manager, which use it,
    # and dbus-run-session runs one command: so the script runs itself again under it, with
    # --inside. The bus and the services it starts write to its log; descriptors 3 and 4 carry
    # the caller's standard output and error past that, for the command alone.
    env "${unset_desktop[@]}" HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
        XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data" \
        XDG_CONFIG_DIRS=/etc/xdg XDG_DATA_DIRS=/usr/local/share:/usr/share \
        dbus-run-session -- bash "${BASH_SOURCE[0]}" --inside "$work" "$wm" "$screen" "$@" \
        3>&1 4>&2 >"$work/dbus.log" 2>&1
    exit
fi

# Inside the session's own bus. What the bus and the services it starts print goes to its log;
# the command's own output is the caller's.
exec 1>&3 2>&4 3>&- 4>&-
work=$2 wm=$3 screen=$4
shift 4
pids=()
cleanup() {
    ((${#pids[@]})) && kill "${pids[@]}" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT

fail() { # fail <what did not happen> <log>
    echo "x-session.sh: $1" >&2
    tail -20 "$2" >&2
    exit 1
}

if [[ $wm == wayland ]]; then
    # mutter runs the command once Xwayland is ready and ends with it. It hands the command none
    # of its own open files, so the command's output and status come back through files, the
    # output followed as it is written.
    read -r width height _ <<<"${screen//x/ }"
    : >"$work/out"
    : >"$work/err"
    mutter --wayland --headless --virtual-monitor "${width}x${height}" -- \
        bash -c 'work=$0; "${@:1}" >"$work/out" 2>"$work/err"; echo $? >"$work/status"' \
        "$work" "$@" >"$work/mutter.log" 2>&1 &
    mutter=$!
    tail -n +1 -s 0.2 -f --pid="$mutter" "$work/out" &
    tail -n +1 -s 0.2 -f --pid="$mutter" "$work/err" >&2 &
    wait
    [[ -s $work/status ]] || fail "mutter ended before the command did" "$work/mutter.log"
    exit "$(cat "$work/status")"
fi

start_xvfb "$work/xvfb.log" -screen 0 "$screen" -nolisten tcp ||
    fail "Xvfb did not start on any free display" "$work/xvfb.log"
pids+=("$xvfb_pid")
export DISPLAY=$xvfb_display
# Services the bus starts on demand (xfwm4's settings, KWin's shortcuts) need the display too.
dbus-update-activation-environment DISPLAY 2>>"$work/dbus.log"

wm_announced() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
case $wm in
none) ;;
openbox) openbox --sm-disable >"$work/wm.log" 2>&1 & pids+=($!) ;;
# Without compositing: Xvfb has no GL, and the program's windows are what is under test.
xfwm4) xfwm4 --compositor=off --sm-client-disable >"$work/wm.log" 2>&1 & pids+=($!) ;;
metacity) metacity --no-composite --sm-disable >"$work/wm.log" 2>&1 & pids+=($!) ;;
kwin) KWIN_COMPOSE=N kwin_x11 --replace >"$work/wm.log" 2>&1 & pids+=($!) ;;
esac
if [[ $wm != none ]]; then
    until_true 30 wm_announced || fail "$wm did not announce itself within 30 s" "$work/wm.log"
fi

"$@"
