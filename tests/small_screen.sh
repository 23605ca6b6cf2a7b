#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# The real program on a screen too small for the main window's own place, under a real window
# manager: the window moves just far enough onto the screen, keeps its size, and keeps its title
# bar with the close box on the screen; every control that fits on the screen takes a click, and
# the About window opens where it fits.
#
# small_screen.sh <program> <design table>
# Run it under tools/x-session.sh --screen WxHxD, which starts the X server and a window manager.
set -uo pipefail

program=("$1") design_table=$2
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=checks.sh
source "$here/checks.sh"
# shellcheck source=design.sh
source "$here/design.sh"
# shellcheck source=drive.sh
source "$here/drive.sh"
require_tools xdotool:xdotool xclip:xclip xprop:x11-utils xwininfo:x11-utils wmctrl:wmctrl

read -r screen_width screen_height < <(xwininfo -root | awk '/  Width/{w=$2} /  Height/{h=$2} END{print w, h}')
wm=$(wmctrl -m 2>/dev/null | sed -n 's/^Name: //p')
echo "# a ${screen_width}x${screen_height} screen under ${wm:-no window manager}"

# frame_of <window>: "left top right bottom" of the window with the window manager's frame.
frame_of() {
    local x y w h left right top bottom
    read -r x y w h <<<"$(geometry "$1" | tr ',x' '  ')"
    read -r left right top bottom <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,)"
    echo "$((x - ${left:-0})) $((y - ${top:-0})) $((x + w - 1 + ${right:-0})) $((y + h - 1 + ${bottom:-0}))"
}
# stands_reachable <window> <designed place>: on the screen as far as its size allows, moved
# only as far as it had to be, its size kept
stands_reachable() {
    local left top right bottom width height
    read -r left top right bottom <<<"$(frame_of "$1")"
    width=$((right - left + 1)) height=$((bottom - top + 1))
    [[ $(geometry "$1" | cut -d' ' -f2) == "${2#* }" ]] || { echo "# size changed"; return 1; }
    if ((width <= screen_width)); then
        ((left >= 0 && right < screen_width)) || { echo "# frame from x $left to $right"; return 1; }
    else
        ((left == 0)) || { echo "# frame's left edge at $left"; return 1; }
    fi
    if ((height <= screen_height)); then
        ((top >= 0 && bottom < screen_height)) || { echo "# frame from y $top to $bottom"; return 1; }
    else
        ((top == 0)) || { echo "# frame's top edge at $top"; return 1; }
    fi
    [[ $(geometry "$1") == "$2" ]] || ((right == screen_width - 1 || bottom == screen_height - 1 || left == 0 || top == 0)) ||
        { echo "# moved further than it had to: frame $left,$top to $right,$bottom"; return 1; }
}
# on_screen <control>: the control of the main window lies wholly on the screen
on_screen() {
    local x y cx cy cw ch
    read -r x y <<<"$(geometry "$main" | tr ',x' '  ' | awk '{print $1, $2}')"
    read -r cx cy cw ch <<<"$(box_of Form1 "$1")"
    ((x + cx >= 0 && y + cy >= 0 && x + cx + cw <= screen_width && y + cy + ch <= screen_height))
}

start_program
check "the main window stands on the screen as far as its size allows, moved just far enough" \
    stands_reachable "$main" "$main_place"
read -r frame_left frame_top frame_right _ <<<"$(frame_of "$main")"
check "its title bar with the close box is on the screen" \
    test "$frame_top" -ge 0 -a "$frame_left" -ge 0 -a "$frame_right" -lt "$screen_width"

echo "# every field that fits takes a click and the typing after it"
typed=()
for field in $(controls_of Form1 QLineEdit); do
    on_screen "$field" || { echo "# $field is off the screen"; continue; }
    click_control "$field"
    xdotool key ctrl+a
    xdotool type --delay 5 "typed-into-$field."
    typed+=("$field")
done
check "the fields that fit are most of them" test "${#typed[@]}" -ge 10
if on_screen Check1; then
    click_control Check1 # HR Break, checked as the window opens
fi
check "Generate Code fits on the screen" on_screen Command1
click_control Command1
entry=$(copy_output) # in the output box's part on the screen
for field in "${typed[@]}"; do
    check "a click on $field put the typing in the entry" grep -q -F "typed-into-$field." <<<"$entry"
done
check "a click on HR Break left the rule out" test "${entry: -7}" = "</FONT>"

echo "# About"
check "About fits on the screen" on_screen Command2
click_control Command2
find_about "a click on About opens the About window"
check "it stands on the screen as far as its size allows" stands_reachable "$about" "$about_place"
activate "$about"
xdotool key Escape
check "Esc hides it" until_true 10 is_hidden "$about"
close_box "$main"
check "the close box ends the program" ends_cleanly
finish
