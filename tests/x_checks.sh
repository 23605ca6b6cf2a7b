# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# What the scripts that drive the real program share: their tools and their own folder, one
# result line per check, the X helpers, the program's fixed values as the scripts check them,
# each stated once, and the ways of driving the program. Sourced, not run.

# shellcheck source=../tools/x-helpers.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tools/x-helpers.sh"

require_tools() { # require_tools <command:Debian package>...: stops, naming what is missing
    local tool
    for tool in "$@"; do
        command -v "${tool%%:*}" >/dev/null ||
            { echo "missing ${tool%%:*}: install the Debian package ${tool#*:}"; exit 1; }
    done
}

# A folder of the script's own, and the programs it started (`pids`), gone when it ends.
work=$(mktemp -d)
pids=()
end_script() {
    ((${#pids[@]})) && kill "${pids[@]}" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap end_script EXIT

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

version_text=v1.0
main_title="Kobrindale HTML Code Generator $version_text"
about_title="About Kobrindale HTML Code Generator  $version_text"
# Client areas on the screen, as geometry prints them: twips / 15.
main_place="318,139 353x542"  # 4770, 2085, 5295 x 8130 twips
about_place="156,129 382x237" # 2340, 1935, 5730 x 3555 twips

# The worked prefab, field by field in the order Tab visits the fields: Text1, Text2, Text9,
# Text3, Text5, Text6, Text7, Text4, Text8, Text10 to Text14. Its entry is data/worked_entry.html.
worked_prefab=("Jo" "" "4/4/99" "crate" "200" "150" "crate" "12" "A wooden crate." "6" "36" "0"
    ".map" "None")
type_worked_prefab() { # from Text1, with the focus there, through every field; then Generate Code
    # Tab runs down the left column, then the right one. Tab into a field selects its text, so
    # typing replaces the initial values.
    local text
    for text in "${worked_prefab[@]}"; do
        [[ -n $text ]] && xdotool type --delay 5 -- "$text"
        xdotool key Tab
    done
    xdotool key Tab space # past HR Break (checked) to Generate Code, and press it
}

# Driving the real program. A script sets `program`, the command that starts it (an array);
# start_program sets `pid` and `main`.
start_limit=10 # seconds for the main window to appear
start_program() { # start_program [arguments...]: runs "${program[@]}", sets $pid and $main
    "${program[@]}" "$@" >>"$work/program.log" 2>&1 &
    pid=$!
    pids+=("$pid")
    main=$(find_x_window "$main_title" "$start_limit")
    [[ -n $main ]] || { echo "the main window did not appear within $start_limit s"; exit 1; }
    activate "$main"
}
activate() { bounded 5 xdotool windowactivate --sync "$1" 2>/dev/null; }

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
ends_cleanly() { until_true 5 has_ended && wait "$pid"; }
# The main window goes, and a second later the program is still there.
outlives_main() { until_true 5 is_destroyed "$main" && ! until_true 1 has_ended; }

click_in() { # click_in <window> <x> <y>: a click at that place of the window's client area
    local x y
    read -r x y <<<"$(geometry "$1" | tr ',x' '  ' | awk '{print $1, $2}')"
    xdotool mousemove $((x + $2)) $((y + $3)) click 1
}
# Places of the main window's controls, in pixels within its client area (twips / 15).
click_about() { click_in "$main" 312 16; }    # Command2: 4320, 120, 735 x 255 twips
click_generate() { click_in "$main" 180 244; } # Command1: 2040, 3480, 1575 x 375 twips
click_name() { click_in "$main" 60 40; }       # Text1: 720, 480, 1575 x 285 twips; under About
click_output() { click_in "$main" 170 400; }   # RichTextBox1: 120, 3960, 5055 x 3975 twips
find_about() { find_x_window "$about_title" 5; }
close_box() { wmctrl -i -c "$1"; } # the window manager's close, as the title bar's box does
kept_off_task_bar() { # what task bars read: the skip state, on a window of its own
    xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR &&
        xprop -id "$1" WM_TRANSIENT_FOR | grep -q 'not found'
}
clipboard() { timeout 3 xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null; }
copied_by() { # copied_by <keys...>: what the keys put on the clipboard, or nothing
    # A copy of nothing leaves the clipboard as it was, so it is given a mark first, and polled
    # until the mark is gone. xclip stays to serve the mark: it must not hold on to the output
    # that $(copied_by ...) waits on.
    local mark="nothing copied $RANDOM"
    printf %s "$mark" | xclip -selection clipboard -i >/dev/null 2>&1
    until_true 3 test "$(clipboard)" = "$mark"
    xdotool key "$@"
    if until_true 2 test "$(clipboard)" != "$mark"; then clipboard; fi
}
show_difference() { # show_difference <expected> <actual>: where the two part, as od shows them
    cmp -s "$1" "$2" 2>/dev/null && return
    diff <(od -c "$1") <(od -c "$2" 2>/dev/null) | head -20 | sed 's/^/# /'
    return 0
}
copy_output() { click_output; copied_by ctrl+a ctrl+c; } # select all in the output box, copy
output_has() { grep -q -- "$1" <<<"$(copy_output)"; }
output_is_empty() { [[ -z $(copy_output) ]]; }
on_task_bar() {
    ! xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR &&
        xprop -id "$1" _NET_WM_WINDOW_TYPE | grep -q '= _NET_WM_WINDOW_TYPE_NORMAL$'
}
# Bottom to top, as the window manager stacks the program's windows.
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'; }
in_front_of() { # in_front_of <window> <other>: the first stands nearer the top
    local id position=0 first=-1 second=-1
    for id in $(stacking); do
        (($((id)) == $1)) && first=$position
        (($((id)) == $2)) && second=$position
        position=$((position + 1))
    done
    ((first >= 0 && second >= 0 && first > second))
}
check_ends_with_main_window() { # the program ends with its main window when About is not shown
    start_program
    close_box "$main"
    check "About never opened: closing the main window ends the program" ends_cleanly

    start_program
    click_about
    about=$(find_about)
    activate "$about"
    xdotool key Return
    until_true 5 no_about_shown
    close_box "$main"
    check "About hidden with OK: closing the main window ends the program" ends_cleanly
}
