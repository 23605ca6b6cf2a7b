# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# Waiting on an X server with a limit: polling a state, running a command that may block, and
# reading windows off the server. Sourced by the session script, the test scripts and the
# screenshot script, not run.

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

# Without a window, xwininfo and xprop ask for a click and wait for ever: a window that failed to
# appear must fail its checks instead.
xwininfo() { [[ $1 != -id || -n ${2:-} ]] || return 1; timeout 5 xwininfo "$@"; }
xprop() { [[ $1 != -id || -n ${2:-} ]] || return 1; timeout 5 xprop "$@"; }

geometry() { # geometry <window>: "x,y widthxheight" of its client area on the screen
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        /  Width/{w=$2} /  Height/{h=$2} END{printf "%s,%s %sx%s", x, y, w, h}'
}

find_x_window() { # find_x_window <title> <seconds>: the shown window with that title, or nothing
    local pattern="^${1//./\\.}\$"
    timeout "$2" xdotool search --sync --onlyvisible --name "$pattern" 2>/dev/null | head -1
}

count_x_windows() { # count_x_windows <title>: how many shown windows have that title
    local pattern="^${1//./\\.}\$"
    timeout 5 xdotool search --onlyvisible --name "$pattern" 2>/dev/null | wc -l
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
