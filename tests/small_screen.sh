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
# shellcheck source=screen.sh
source "$here/screen.sh"
require_tools xdotool:xdotool xclip:xclip xprop:x11-utils xwininfo:x11-utils wmctrl:wmctrl

read_screen
wm=$(wmctrl -m 2>/dev/null | sed -n 's/^Name: //p')
echo "# a ${screen_width}x${screen_height} screen under ${wm:-no window manager}"

start_program
check "the main window stands on the screen as far as its size allows, moved just far enough" \
    stands_reachable "$main" "$main_place"
read -r frame_left frame_top frame_right _ <<<"$(frame_of "$main")"
check "its title bar with the close box is on the screen" \
    test "$frame_top" -ge 0 -a "$frame_left" -ge 0 -a "$frame_right" -lt "$screen_width"

echo "# every field that fits takes a click and the typing after it"
type_where_it_fits typed-into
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
check "it stands on the screen as far as its size allows" stands_reachable "$about" "$about_place" "$main"
activate "$about"
xdotool key Escape
check "Esc hides it" until_true 10 is_hidden "$about"
close_box "$main"
check "the close box ends the program" ends_cleanly
finish
