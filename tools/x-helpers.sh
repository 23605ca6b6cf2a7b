# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# X servers with limits: starting one on a display of its own, polling a state, running a command
# that may block, and reading windows off the server. Sourced by the session script, the test
# scripts and the screenshot script, not run.

until_true() { # until_true <seconds> <command...>: polls until the command succeeds
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

bounded() { # bounded <seconds> <command...>: the command, ended after that long, saying so
    local seconds=$1 status
    shift
    timeout "$seconds" "$@"
    status=$?
    ((status == 124)) && echo "# gave up after ${seconds} s: $*" >&2
    return "$status"
}

# start_xvfb <log> <Xvfb options...>: an Xvfb on the first free display, taking clients; sets
# $xvfb_display (":N") and $xvfb_pid. Xvfb picks the display by its lock file in /tmp; the
# abstract socket a client tries first belongs to the network namespace, which is why a root with
# a /tmp of its own runs its tests in a namespace of its own too (tools/fresh-machine.sh).
xvfb_settled() { # xvfb_settled <ready file> <pid>: it wrote its display number, or it is gone
    [[ -s $1 ]] || ! kill -0 "$2" 2>/dev/null
}
start_xvfb() {
    local log=$1 ready
    shift
    ready=$(mktemp)
    # -noreset: an Xvfb resets when its last client leaves, and a client connecting just then
    # (a window manager after the first xprop) is turned away.
    Xvfb -displayfd 3 -noreset "$@" 3>"$ready" >"$log" 2>&1 &
    xvfb_pid=$!
    until_true 10 xvfb_settled "$ready" "$xvfb_pid"
    xvfb_display=:$(<"$ready")
    rm -f "$ready"
    [[ $xvfb_display != : ]] && return 0
    kill "$xvfb_pid" 2>/dev/null
    return 1
}

# Without a window, xwininfo and xprop ask for a click and wait for ever: a window that failed to
# appear must fail its checks instead.
xwininfo() { [[ $1 != -id || -n ${2:-} ]] || return 1; timeout 5 xwininfo "$@"; }
xprop() { [[ $1 != -id || -n ${2:-} ]] || return 1; timeout 5 xprop "$@"; }

geometry() { # geometry <window>: "x,y widthxheight" of its client area on the screen
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        /  Width/{w=$2} /  Height/{h=$2} END{printf "%s,%s %sx%s", x, y, w, h}'
}

# The program's own windows, by their class: "kobrindale", or "kobrindale.exe" under Wine. Other
# windows may carry their titles: mutter 48 draws X11 frames in a client of its own, whose frame
# windows take the title of the window they frame.
program_class='^kobrindale(\.exe)?$'
titled() { # titled <title>: the program's shown windows with that title, now
    local pattern="^${1//./\\.}\$" id class
    for id in $(timeout 5 xdotool search --onlyvisible --name "$pattern" 2>/dev/null); do
        class=$(xprop -id "$id" WM_CLASS | sed -n 's/^WM_CLASS([A-Z]*) = "\([^"]*\)".*/\1/p')
        [[ $class =~ $program_class ]] && echo "$id"
    done
}

shows_titled() { [[ -n $(titled "$1") ]]; } # shows_titled <title>: the program shows one now

find_x_window() { # find_x_window <title> <seconds>: the program's shown window with that title
    until_true "$2" shows_titled "$1" && titled "$1" | head -1
}

count_x_windows() { # count_x_windows <title>: how many shown windows of the program have it
    titled "$1" | wc -l
}

settled() { # settled <window> <seconds>: polls until two pictures of the window agree
    local deadline=$((SECONDS + $2)) first second
    first=$(mktemp) second=$(mktemp)
    timeout 5 import -window "$1" "rgb:$first" 2>/dev/null
    while ((SECONDS < deadline)); do
        sleep 0.1
        timeout 5 import -window "$1" "rgb:$second" 2>/dev/null
        if cmp -s "$first" "$second"; then
            rm -f "$first" "$second"
            return 0
        fi
        mv "$second" "$first"
    done
    rm -f "$first" "$second"
    echo "# window $1 was still changing after $2 s" >&2
    return 1
}
