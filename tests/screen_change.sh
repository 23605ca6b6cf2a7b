#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# The real program on a laptop undocked and docked again, under a real window manager: with both
# windows shown the screen shrinks from 1280x1024 to 640x480 and on to 320x240, and each window
# then stands on it as far as its size allows, moved only as far as it had to be, its size kept,
# its close box on the screen wherever the window is narrower than the screen; every control on
# the screen takes a click. The screen grows back, and the program moves neither window. A hidden
# About window shown after the screen shrank stands on it too. Wherever both windows had to move,
# each one's title bar stays in reach, not under the other window. A monitor set over the part of
# the screen under the About window, with both windows shown, and deleted again leaves every
# control and both title bars on the screen. Then, of two monitors side by side, the one the user
# dragged the main window onto is unplugged, and the window comes onto the one left.
#
# screen_change.sh <program> <design table>
# Run it under tools/x-session.sh on its 1280x1024 screen; the screen changes through the X
# server's RandR extension, as a laptop's does.
set -uo pipefail

program=("$1") design_table=$2
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=checks.sh
source "$here/checks.sh"
# shellcheck source=design.sh
source "$here/design.sh"
# shellcheck source=drive.sh
source "$here/drive.sh"
# shellcheck source=screen.sh
source "$here/screen.sh"
require_tools xdotool:xdotool xclip:xclip xprop:x11-utils xwininfo:x11-utils wmctrl:wmctrl \
    xrandr:x11-xserver-utils

read_screen
wm=$(wmctrl -m 2>/dev/null | sed -n 's/^Name: //p')
echo "# a ${screen_width}x${screen_height} screen under ${wm:-no window manager}"
output=$(xrandr -q | awk '$2 == "connected" {print $1; exit}')
[[ -n $output ]] || { echo "# the X server offers no RandR output"; exit 1; }

resize_screen() { # resize_screen <width>x<height>: the output and the X screen take that size
    local width=${1%x*} height=${1#*x}
    if ! xrandr -q | grep -q "^ *$1 "; then
        # Xvfb's output lists only the size it started with; a mode without timings will do.
        xrandr --newmode "$1" 0 "$width" "$width" "$width" "$width" "$height" "$height" "$height" "$height"
        xrandr --addmode "$output" "$1"
    fi
    xrandr --output "$output" --mode "$1" --fb "$1"
    read_screen
}
quietly() { "$@" >/dev/null; }
eventually() { until_true 10 quietly "$@" || "$@"; } # eventually <command...>: within 10 s; if not, says why
# reaches <window> <place> [<other>]: within 10 s the window stands on the screen as far as its size
# allows, moved from its place only as far as it had to be; if not, says why
reaches() { eventually stands_reachable "$@"; }
stands_where_it_is() { quietly stands_reachable "$1" "$(geometry "$1")"; } # on the screen, wherever
stays_at() { ! until_true 2 test "$(geometry "$1")" != "$2"; } # stays_at <window> <place>: 2 s
title_height() { xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | cut -d, -f3 | tr -d ' '; }
# The close box, at the right end of the title bar as openbox and metacity draw it: as far in
# from the frame's right edge as half the title bar's height, and that far down.
close_box_on_screen() {
    local left top right bottom title
    read -r left top right bottom <<<"$(frame_of "$1")"
    title=$(title_height "$1")
    ((top >= screen_top && right - title / 2 < screen_left + screen_width))
}
click_close_box() {
    local left top right bottom title
    read -r left top right bottom <<<"$(frame_of "$1")"
    title=$(title_height "$1")
    xdotool mousemove $((right - title / 2)) $((top + title / 2)) click 1
}
narrower_than_screen() {
    local left right
    read -r left _ right _ <<<"$(frame_of "$1")"
    ((right - left + 1 <= screen_width))
}
# check_title_bar <name> <window>: the close box is on the screen, where the window is narrower
# than the screen; a wider one keeps the title bar's left end on it (stands_reachable)
check_title_bar() {
    if narrower_than_screen "$2"; then
        check "the $1's close box is on the screen" close_box_on_screen "$2"
    else
        echo "# the $1 is wider than the screen: its close box is off it, the title bar's left end on it"
    fi
}
# title_bar_on_screen <window>: the whole title bar on the screen, where the window is narrower
# than the screen; its left end, where it is wider
title_bar_on_screen() {
    local left top right bottom title
    read -r left top right bottom <<<"$(frame_of "$1")"
    title=$(title_height "$1")
    ((left >= screen_left && top >= screen_top && top + title <= screen_top + screen_height)) &&
        { ((right < screen_left + screen_width)) || ! narrower_than_screen "$1"; }
}
# every_control_on_screen <window> <its name in the design table>
every_control_on_screen() {
    local control
    for control in $(controls_of "$2"); do
        on_screen "$control" "$1" "$2" || { echo "# $2's $control is off the screen, the window at $(geometry "$1")"; return 1; }
    done
}
# title_bars_in_reach: the title bar of the window behind, as far as it lies on the screen, is
# not under the window in front, whose own title bar nothing covers
title_bars_in_reach() {
    local back=$main front=$about left top right bottom title front_left front_top front_right front_bottom
    if in_front_of "$main" "$about"; then back=$about front=$main; fi
    read -r left top right bottom <<<"$(frame_of "$back")"
    title=$(title_height "$back")
    ((title > 0)) || { echo "# no title bar drawn"; return 0; }
    bottom=$((top + title - 1))
    ((left < screen_left)) && left=$screen_left
    ((top < screen_top)) && top=$screen_top
    ((right >= screen_left + screen_width)) && right=$((screen_left + screen_width - 1))
    read -r front_left front_top front_right front_bottom <<<"$(frame_of "$front")"
    ((right < front_left || left > front_right || bottom < front_top || top > front_bottom)) ||
        { echo "# the title bar behind, x $left to $right, y $top to $bottom, is under the frame $front_left,$front_top to $front_right,$front_bottom"; return 1; }
}
declare -A latest # field -> the text last typed into it
type_and_remember() { # type_and_remember <mark>: into every field on the screen
    local field
    type_where_it_fits "$1"
    for field in "${typed[@]}"; do latest[$field]="$1-$field."; done
}
entry_has_latest() { # the entry generated now holds the text last typed into each field
    local entry field
    click_control Command1
    entry=$(copy_output)
    for field in "${!latest[@]}"; do
        grep -q -F "${latest[$field]}" <<<"$entry" || { echo "# no ${latest[$field]} in the entry"; return 1; }
    done
}
show_about() { # a click on About, and the About window found
    click_control Command2
    find_about "$1"
}
# shrink_with_both_shown <size>: the screen shrinks while both windows are shown
shrink_with_both_shown() {
    local main_was about_was
    main_was=$(geometry "$main") about_was=$(geometry "$about")
    echo "# the screen shrinks to $1 with both windows shown"
    resize_screen "$1"
    check "the main window comes onto the screen, moved just far enough, its size kept" \
        reaches "$main" "$main_was"
    check "About comes onto the screen, moved just far enough, its size kept" \
        reaches "$about" "$about_was" "$main"
    check_title_bar "main window" "$main"
    check_title_bar "About window" "$about"
    check "both title bars are in reach" title_bars_in_reach
}

start_program
show_about "a click on About opens the About window"
check "on the large screen the main window stands at its own place" \
    test "$(geometry "$main")" = "$main_place"
check "and About at its own" test "$(geometry "$about")" = "$about_place"

shrink_with_both_shown 640x480
check "About's OK is on the screen" on_screen cmdOK "$about" frmAbout
# shellcheck disable=SC2046 # x and y
click_at "$about" $(centre_of frmAbout cmdOK)
check "a click on it hides About" until_true 10 is_hidden "$about"
echo "# every field of the main window on the screen takes a click and the typing after it"
type_and_remember at-640x480
check "the fields on the screen are most of them" test "${#typed[@]}" -ge 10
check "Generate Code is on the screen" on_screen Command1
check "a click on it makes the entry from what was typed" entry_has_latest
check "the About button is on the screen" on_screen Command2
show_about "a click on About shows the About window again"
if (($(title_height "$about") > 0)); then
    click_close_box "$about"
    check "a click on About's close box hides it" until_true 10 is_hidden "$about"
    show_about "About shows once more"
fi

shrink_with_both_shown 320x240
activate "$main" # in front of About, as a click on its title bar brings it
type_and_remember at-320x240
check "some fields are on the screen and took the typing" test "${#typed[@]}" -ge 1

echo "# the screen grows back to 1280x1024 with both windows shown"
main_was=$(geometry "$main") about_was=$(geometry "$about")
resize_screen 1280x1024
if [[ $wm == Openbox ]]; then # which moves no window itself as the screen grows
    check "the main window stays where it was" stays_at "$main" "$main_was"
    check "About stays where it was" stays_at "$about" "$about_was"
else # which may put the windows back where they were before (metacity and KWin do)
    check "the main window is on the screen" until_true 10 stands_where_it_is "$main"
    check "About is on the screen" until_true 10 stands_where_it_is "$about"
fi
check "the clicks at 320x240 reached their fields: the entry has what was typed last" \
    entry_has_latest

echo "# the screen shrinks to 640x480 with About hidden, and About is shown"
main_was=$(geometry "$main") about_was=$(geometry "$about")
activate "$about"
xdotool key Escape
check "Esc hides About" until_true 10 is_hidden "$about"
resize_screen 640x480
check "the main window comes onto the screen, moved just far enough" reaches "$main" "$main_was"
show_about "a click on About shows the About window"
check "it stands on the screen as far as its size allows" reaches "$about" "$about_was" "$main"
resize_screen 1280x1024

echo "# About dragged to 846,760, a monitor set over the part of the screen under it, and deleted"
activate "$about"
bounded 5 xdotool windowmove --sync "$about" 846 760
main_was=$(geometry "$main")
xrandr --setmonitor under 640/169x512/135+640+512 "$output" >/dev/null
# The main window, off the monitor, comes onto it as far as its window manager lets it; what counts
# is where the windows stand once the monitor is gone.
until_true 10 test "$(geometry "$main")" != "$main_was" || echo "# the main window stayed at $main_was"
xrandr --delmonitor under
check "the main window's title bar is on the screen" eventually title_bar_on_screen "$main"
check "About's title bar is on the screen" eventually title_bar_on_screen "$about"
check "every control of the main window is on the screen, down to its bottom" \
    eventually every_control_on_screen "$main" Form1
check "every control of About is on the screen, OK among them" \
    eventually every_control_on_screen "$about" frmAbout
check "both title bars are in reach" eventually title_bars_in_reach

echo "# two monitors side by side; the main window dragged onto the right one, which is unplugged"
main_was=$(geometry "$main")
xrandr --setmonitor left 640/169x1024/270+0+0 "$output" >/dev/null
xrandr --setmonitor right 640/169x1024/270+640+0 none >/dev/null
screen_width=640 # the left monitor's, which the windows stand on
check "the main window is on the left monitor" reaches "$main" "$main_was"
activate "$main"
bounded 5 xdotool windowmove --sync "$main" 800 300
dragged=$(geometry "$main")
check "on the right monitor it stays where the user put it" stays_at "$main" "$dragged"
xrandr --delmonitor right
check "unplugged, it comes onto the left monitor, moved just far enough" reaches "$main" "$dragged"
check_title_bar "main window" "$main"

activate "$about"
xdotool key Escape
check "Esc hides About" until_true 10 is_hidden "$about"
if (($(title_height "$main") > 0)); then
    click_close_box "$main"
else
    close_box "$main" # KWin without its decoration draws no title bar
fi
check "the close box ends the program" ends_cleanly
finish
