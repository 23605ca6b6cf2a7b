#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# The real program under a real X server and window manager, driven as a keeper drives it:
# typing the worked prefab, generating, copying the entry to the clipboard, opening and closing
# the About window, and closing the main window in each way the program can end.
#
# end_to_end.sh <program> <golden entry> <host in the golden entry> <the build's download host>
set -uo pipefail

program=$1 golden=$2 golden_host=$3 download_host=$4
for tool in xdotool xclip xprop xwininfo wmctrl; do
    command -v "$tool" >/dev/null || { echo "missing $tool: ./test.sh installs it"; exit 1; }
done

work=$(mktemp -d)
passed=0 failed=0
pids=()
cleanup() {
    kill "${pids[@]}" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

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

[[ -n ${DISPLAY:-} ]] || { echo "no X server: run this under tools/x-session.sh"; exit 1; }
wm=$(wmctrl -m 2>/dev/null | sed -n 's/^Name: //p')
echo "# under ${wm:-no window manager}"

main_title='^Kobrindale HTML Code Generator v1\.0$'
about_title='^About Kobrindale HTML Code Generator  v1\.0$'

start_program() { # sets $pid and $main
    "$program" >>"$work/program.log" 2>&1 &
    pid=$!
    pids+=("$pid")
    main=$(timeout 10 xdotool search --sync --onlyvisible --name "$main_title" | head -1)
    [[ -n $main ]] || { echo "the main window did not appear"; exit 1; }
    xdotool windowactivate --sync "$main" 2>/dev/null
}

geometry() { # geometry <window>: "x,y widthxheight" of its client area on the screen
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        /  Width/{w=$2} /  Height/{h=$2} END{printf "%s,%s %sx%s", x, y, w, h}'
}
is_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
is_destroyed() { ! xwininfo -id "$1" >/dev/null 2>&1; }
# Qt withdraws a hidden window's X window, and may drop it, making a new one on the next show.
is_hidden() { is_destroyed "$1" || xwininfo -id "$1" | grep -q 'Map State: IsUnMapped'; }
no_about_shown() { ! xdotool search --onlyvisible --name "$about_title" >/dev/null; }
has_ended() { ! kill -0 "$pid" 2>/dev/null; }
is_running() { kill -0 "$pid" 2>/dev/null; }
# The program ends within a few seconds, with status 0 (a sanitizer's report would change it).
ends_cleanly() { until_true 5 has_ended && wait "$pid"; }

click_about() { # Command2, by its place in the main window: 4320, 120 twips, 735 x 255
    local x y
    read -r x y <<<"$(geometry "$main" | tr ',x' '  ' | awk '{print $1, $2}')"
    xdotool mousemove $((x + 288 + 24)) $((y + 8 + 8)) click 1
}
find_about() {
    timeout 5 xdotool search --sync --onlyvisible --name "$about_title" | head -1
}
close_box() { wmctrl -i -c "$1"; } # the window manager's close, as the title bar's box does

fixed_size() { # minimum and maximum size both the window's own size
    local hints size
    hints=$(xprop -id "$1" WM_NORMAL_HINTS)
    size=$(geometry "$1" | awk '{print $2}' | tr 'x' ' ')
    read -r w h <<<"$size"
    grep -q "program specified minimum size: $w by $h" <<<"$hints" &&
        grep -q "program specified maximum size: $w by $h" <<<"$hints"
}
no_minimize_or_maximize() { # the Motif functions leave out minimize (0x8) and maximize (0x10)
    local functions
    functions=$(xprop -id "$1" _MOTIF_WM_HINTS | sed 's/.*= //' | cut -d, -f2)
    (( (functions & 0x18) == 0 )) &&
        ! xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -q -E 'MAXIMIZE|RESIZE'
}
kept_off_task_bar() { # what task bars read: the skip state, and a utility window at that
    xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR &&
        xprop -id "$1" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_UTILITY
}
on_task_bar() {
    ! xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR &&
        xprop -id "$1" _NET_WM_WINDOW_TYPE | grep -q '= _NET_WM_WINDOW_TYPE_NORMAL$'
}

echo "# the main window"
start_program
check "main window's client area at 318,139, 353 x 542" test "$(geometry "$main")" = "318,139 353x542"
check "main window has a fixed size" fixed_size "$main"
check "main window offers no minimize or maximize" no_minimize_or_maximize "$main"
check "main window has a task-bar entry" on_task_bar "$main"

echo "# a record typed through the fields, generated and copied"
# Focus starts in Text1; Tab runs down the left column, then the right one. Tab into a field
# selects its text, so typing replaces the initial values.
typed=("Jo" "" "4/4/99" "crate" "200" "150" "crate" "12" "A wooden crate." "6" "36" "0" ".map" "None")
for text in "${typed[@]}"; do
    [[ -n $text ]] && xdotool type --delay 5 -- "$text"
    xdotool key Tab
done
xdotool key Tab space # past HR Break (checked) to Generate Code, and press it
xdotool key Tab ctrl+a ctrl+c # into the output box: select all, copy
sleep 0.3
xclip -o -selection clipboard -t UTF8_STRING >"$work/copied" 2>/dev/null
sed "s/$golden_host/$download_host/g" "$golden" >"$work/expected"
check "the clipboard holds the golden entry, byte for byte" cmp "$work/copied" "$work/expected"
cmp "$work/copied" "$work/expected" >/dev/null || diff <(od -c "$work/expected") <(od -c "$work/copied") | head -20

echo "# the About window"
click_about
about=$(find_about)
check "About opens" test -n "$about"
check "About's client area at 156,129, 382 x 237" test "$(geometry "$about")" = "156,129 382x237"
check "About has a fixed size" fixed_size "$about"
check "About has no task-bar entry" kept_off_task_bar "$about"
# OK, Enter and Esc hide the window; About shows the same window again where the user left it.
for key in Return Escape; do
    xdotool windowmove --sync "$about" 420 330
    moved=$(geometry "$about")
    xdotool windowactivate --sync "$about" 2>/dev/null
    xdotool key "$key"
    check "$key presses OK: About hides" until_true 5 is_hidden "$about"
    check "the program runs on" is_running
    click_about
    about=$(find_about)
    check "About after $key shows the window where it was" test "$(geometry "$about")" = "$moved"
    check "About after $key has no task-bar entry" kept_off_task_bar "$about"
done
click_about
check "About while shown leaves one window" \
    test "$(xdotool search --onlyvisible --name "$about_title" | wc -l)" = 1
close_box "$about"
check "the close box destroys About" until_true 5 is_destroyed "$about"
check "the program runs on" is_running
click_about
again=$(find_about)
check "About after the close box is a new window" test -n "$again" -a "$again" != "$about"
check "the new About window stands at 156,129" test "$(geometry "$again")" = "156,129 382x237"
check "the new About window has no task-bar entry" kept_off_task_bar "$again"
close_box "$main"
check "closing the main window with About shown leaves the program running" \
    sh -c "sleep 1; kill -0 $pid && xwininfo -id $again | grep -q IsViewable"
close_box "$again"
check "closing About then ends the program" ends_cleanly

echo "# how the program ends"
start_program
close_box "$main"
check "About never opened: closing the main window ends the program" ends_cleanly

start_program
click_about
about=$(find_about)
xdotool windowactivate --sync "$about" 2>/dev/null
xdotool key Return
until_true 5 no_about_shown
close_box "$main"
check "About hidden with OK: closing the main window ends the program" ends_cleanly

for key in Return Escape; do
    start_program
    click_about
    about=$(find_about)
    close_box "$main"
    check "About shown: the program outlives the main window" sh -c "sleep 1; kill -0 $pid"
    xdotool windowactivate --sync "$about" 2>/dev/null
    xdotool key "$key"
    check "About shown: $key on About then ends the program" ends_cleanly
done

wait "$pid" 2>/dev/null
echo "$passed passed, $failed failed"
((failed == 0))
