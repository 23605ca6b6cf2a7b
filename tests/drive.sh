# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# Driving the real program under an X server as a keeper does: starting it, finding its windows,
# clicking its controls where the design table places them, typing, copying, and telling what the
# window manager made of it. Sourced, not run, after checks.sh and design.sh; a script sets
# `program`, the command that starts the program (an array).

# shellcheck source=../tools/x-helpers.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tools/x-helpers.sh"

start_limit=30 # seconds for the main window to appear; Wine's first start wants more
start_program() { # start_program [arguments...]: runs "${program[@]}", sets $pid and $main
    "${program[@]}" "$@" >>"$work/program.log" 2>&1 &
    pid=$!
    pids+=("$pid")
    main=$(find_x_window "$main_title" "$start_limit")
    [[ -n $main ]] || { echo "no window titled \"$main_title\" appeared within $start_limit s"; exit 1; }
    activate "$main"
}
activate() { bounded 5 xdotool windowactivate --sync "$1" 2>/dev/null; }

# find_about <check>: sets $about to the shown About window, checking that it appeared. Where
# none appears within the limit the script stops there, saying what it looked for: the checks
# after it need that window.
about_limit=20
find_about() {
    about=$(find_x_window "$about_title" "$about_limit")
    check "$1" test -n "$about"
    [[ -z $about ]] || return 0
    echo "# no window titled \"$about_title\" appeared within $about_limit s; the checks after this need it"
    finish
    exit 1
}

is_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
is_destroyed() { [[ -n $1 ]] && ! xwininfo -id "$1" >/dev/null 2>&1; }
# Qt withdraws a hidden window's X window, and may drop it, making a new one on the next show.
is_hidden() { is_destroyed "$1" || xwininfo -id "$1" | grep -q 'Map State: IsUnMapped'; }
about_shown() { (($(count_x_windows "$about_title") > 0)); }
no_about_shown() { ! about_shown; }
stays_hidden() { ! until_true 1 about_shown; } # no About window turns up within a second
has_ended() { ! kill -0 "$pid" 2>/dev/null; }
is_running() { kill -0 "$pid" 2>/dev/null; }
# The program ends within a few seconds, with status 0 (a sanitizer's report would change it).
ends_cleanly() { until_true 10 has_ended && wait "$pid"; }
# The main window goes, and a second later the program is still there.
outlives_main() { until_true 10 is_destroyed "$main" && ! until_true 1 has_ended; }

click_at() { # click_at <window> <x> <y>: a click at that place of the window's client area
    local x y
    read -r x y <<<"$(geometry "$1" | tr ',x' '  ' | awk '{print $1, $2}')"
    xdotool mousemove $((x + $2)) $((y + $3)) click 1
}
click_control() { # click_control <control>: a click at the centre of a main window's control
    # shellcheck disable=SC2046 # x and y
    click_at "$main" $(centre_of Form1 "$1")
}
close_box() { wmctrl -i -c "$1"; } # the window manager's close, as the title bar's box does
kept_off_task_bar() { # what task bars read: the skip state, on a window of its own
    xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR &&
        xprop -id "$1" WM_TRANSIENT_FOR | grep -q 'not found'
}
on_task_bar() {
    ! xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR &&
        xprop -id "$1" _NET_WM_WINDOW_TYPE | grep -q '= _NET_WM_WINDOW_TYPE_NORMAL$'
}
# Bottom to top, as the window manager stacks the program's windows.
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'; }
in_front_of() { # in_front_of <window> <other>: the first stands nearer the top
    [[ -n $1 && -n $2 ]] || return 1
    local id position=0 first=-1 second=-1
    for id in $(stacking); do
        (($((id)) == $1)) && first=$position
        (($((id)) == $2)) && second=$position
        position=$((position + 1))
    done
    ((first >= 0 && second >= 0 && first > second))
}

clipboard() { timeout 3 xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null; }
copied_by() { # copied_by <keys...>: what the keys put on the clipboard, or nothing
    # A copy of nothing leaves the clipboard as it was, so it is given a mark first, and polled
    # until the mark is gone. xclip stays to serve the mark: it must not hold on to the output
    # that $(copied_by ...) waits on. A copy that should bring something may take ten seconds:
    # one that waited five failed once under the sanitizers on a heavily loaded machine.
    local mark="nothing copied $RANDOM"
    printf %s "$mark" | xclip -selection clipboard -i >/dev/null 2>&1
    until_true 5 test "$(clipboard)" = "$mark"
    xdotool key "$@"
    if until_true "${copy_limit:-10}" test "$(clipboard)" != "$mark"; then clipboard; fi
}
copy_output() { click_control RichTextBox1; copied_by ctrl+a ctrl+c; } # select all, copy
output_has() { grep -q -- "$1" <<<"$(copy_output)"; }
# Nothing comes of the copy within two seconds: a check that expects nothing waits no longer.
output_is_empty() { local copy_limit=2; [[ -z $(copy_output) ]]; }

type_worked_prefab() { # from Text1, with the focus there, through every field; then Generate Code
    # Tab runs down the left column, then the right one. Tab into a field selects its text, so
    # typing replaces the initial values.
    local text
    while IFS= read -r text; do
        [[ -n $text ]] && xdotool type --delay 5 -- "$text"
        xdotool key Tab
    done < <(worked_prefab)
    xdotool key Tab space # past HR Break (checked) to Generate Code, and press it
}

check_ends_with_main_window() { # the program ends with its main window when About is not shown
    start_program
    close_box "$main"
    check "About never opened: closing the main window ends the program" ends_cleanly

    start_program
    click_control Command2
    find_about "About opens"
    activate "$about"
    xdotool key Return
    until_true 10 no_about_shown
    close_box "$main"
    check "About hidden with OK: closing the main window ends the program" ends_cleanly
}
