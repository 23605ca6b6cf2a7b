# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# What the scripts that drive the real program share: one result line per check, polling, and
# reading windows off the X server. Sourced, not run.

passed=0 failed=0
check() { # check <what> <command...>: one result line per check
    local what=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
        echo "ok - $what"
    else
        failed=$((failed + 1))
        echo "not ok - $what"
    fi
}

until_true() { # until_true <seconds> <command...>: polls until the command succeeds
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# Without a window, xwininfo and xprop ask for a click and wait for ever: a window that failed to
# appear must fail its checks instead.
xwininfo() { [[ $1 != -id || -n ${2:-} ]] || return 1; command xwininfo "$@"; }
xprop() { [[ $1 != -id || -n ${2:-} ]] || return 1; command xprop "$@"; }

geometry() { # geometry <window>: "x,y widthxheight" of its client area on the screen
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        /  Width/{w=$2} /  Height/{h=$2} END{printf "%s,%s %sx%s", x, y, w, h}'
}

find_x_window() { # find_x_window <title pattern> <seconds>: the shown window's id, or nothing
    timeout "$2" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -1
}

main_title='^Kobrindale HTML Code Generator v1\.0$'
about_title='^About Kobrindale HTML Code Generator  v1\.0$'
