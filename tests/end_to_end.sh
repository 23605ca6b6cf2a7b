#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# The real program under a real X server and window manager, driven as a keeper drives it:
# typing the worked prefab, generating, copying the entry to the clipboard, opening and closing
# the About window, bringing either window to the front, pressing buttons with Enter, starting
# the program with toolkit options, and closing the main window in each way the program can end.
#
# end_to_end.sh <program> <design table> <golden entry> <host in the golden entry>
#               <the build's download host>
# Run it under tools/x-session.sh, which starts the X server and a window manager.
set -uo pipefail

program=("$1") design_table=$2 golden=$3 golden_host=$4 download_host=$5
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=checks.sh
source "$here/checks.sh"
# shellcheck source=design.sh
source "$here/design.sh"
# shellcheck source=drive.sh
source "$here/drive.sh"
require_tools xdotool:xdotool xclip:xclip xprop:x11-utils xwininfo:x11-utils wmctrl:wmctrl \
    import:imagemagick compare:imagemagick

[[ -n ${DISPLAY:-} ]] || { echo "no X server: run this under tools/x-session.sh"; exit 1; }
wm=$(wmctrl -m 2>/dev/null | sed -n 's/^Name: //p')
echo "# under ${wm:-no window manager}"

fixed_size() { # minimum and maximum size both the window's own size
    local hints size
    hints=$(xprop -id "$1" WM_NORMAL_HINTS)
    size=$(geometry "$1" | awk '{print $2}' | tr 'x' ' ')
    read -r w h <<<"$size"
    grep -q "program specified minimum size: $w by $h" <<<"$hints" &&
        grep -q "program specified maximum size: $w by $h" <<<"$hints"
}
# What the window manager offers: openbox and KWin offer minimize whatever the window asks;
# window managers that honour the Motif hints offer neither minimize, maximize nor resize.
if [[ $wm == Openbox || $wm == KWin ]]; then not_offered='MAXIMIZE|RESIZE'; else not_offered='MINIMIZE|MAXIMIZE|RESIZE'; fi
no_minimize_or_maximize() { # the Motif functions leave out minimize (0x8) and maximize (0x10)
    local functions
    functions=$(xprop -id "$1" _MOTIF_WM_HINTS | sed 's/.*= //' | cut -d, -f2)
    (( (functions & 0x18) == 0 )) &&
        ! xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -q -E "$not_offered"
}
is_active() { [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]]; }
is_iconic() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; }

echo "# the main window"
start_program
check "main window's client area at $main_place" test "$(geometry "$main")" = "$main_place"
check "main window has a fixed size" fixed_size "$main"
check "main window is offered no ${not_offered//|/, } by the window manager" no_minimize_or_maximize "$main"
check "main window has a task-bar entry" on_task_bar "$main"

echo "# a record typed through the fields, generated and copied"
type_worked_prefab
copied_by Tab ctrl+a ctrl+c >"$work/copied" # into the output box: select all, copy
sed "s/$golden_host/$download_host/g" "$golden" >"$work/expected"
check "the clipboard holds the golden entry, byte for byte" cmp "$work/copied" "$work/expected"
show_difference "$work/expected" "$work/copied"

echo "# the About window"
click_control Command2
find_about "About opens"
check "About's client area at $about_place" test "$(geometry "$about")" = "$about_place"
check "About has a fixed size" fixed_size "$about"
check "About is offered no ${not_offered//|/, } by the window manager" no_minimize_or_maximize "$about"
check "About has no task-bar entry" kept_off_task_bar "$about"
# OK, Enter and Esc hide the window; About shows the same window again where the user left it.
for key in Return KP_Enter Escape; do
    bounded 5 xdotool windowmove --sync "$about" 420 330
    moved=$(geometry "$about")
    activate "$about"
    xdotool key "$key"
    check "$key presses OK: About hides" until_true 10 is_hidden "$about"
    check "the program runs on" is_running
    click_control Command2
    find_about "About after $key opens"
    check "About after $key shows the window where it was" test "$(geometry "$about")" = "$moved"
    check "About after $key has no task-bar entry" kept_off_task_bar "$about"
done
click_control Command2
check "About while shown leaves one window" test "$(count_x_windows "$about_title")" = 1
close_box "$about"
check "the close box destroys About" until_true 10 is_destroyed "$about"
check "the program runs on" is_running
click_control Command2
closed=$about
find_about "About after the close box opens"
again=$about
check "About after the close box is a new window" test "$again" != "$closed"
check "the new About window stands at $about_place" test "$(geometry "$again")" = "$about_place"
check "the new About window has no task-bar entry" kept_off_task_bar "$again"
close_box "$main"
check "closing the main window with About shown leaves the program running" outlives_main
check "and About on the screen" is_viewable "$again"
close_box "$again"
check "closing About then ends the program" ends_cleanly

echo "# either window in front"
start_program
click_control Command2
find_about "About opens"
check "About opens in front of the main window" in_front_of "$about" "$main"
click_control RichTextBox1 # a part of the main window that About leaves uncovered
check "a click on the main window brings it in front of About" until_true 10 in_front_of "$main" "$about"
check "and makes it the active window" until_true 10 is_active "$main"
click_control Text1 # which About covers
xdotool key ctrl+a
xdotool type --delay 5 "Zed"
click_control Command1
check "the field under About took the typing" output_has '>Zed</A>' 
activate "$about"
check "About comes in front again when activated" until_true 10 in_front_of "$about" "$main"
close_box "$about"
close_box "$main"
check "the program ends" ends_cleanly

echo "# Enter on a push button presses it"
for key in Return KP_Enter; do
    start_program
    xdotool key shift+Tab shift+Tab shift+Tab # back from Text1 past About and the output box
    xdotool key Escape
    check "Esc on Generate Code presses nothing" output_is_empty
    xdotool key shift+Tab "$key" # from the output box back to Generate Code
    check "$key on Generate Code fills the output box" output_has '^<TABLE BORDER=0><TR>' 
    xdotool key Tab # from the output box to About
    xdotool key Escape
    check "Esc on About presses nothing" stays_hidden
    xdotool key "$key"
    find_about "$key on About opens the About window"
    xdotool key "$key"
    check "$key on OK hides it" until_true 10 is_hidden "$about"
    close_box "$main"
    check "the program ends" ends_cleanly
done

echo "# the command line changes nothing"
snapshot() { # snapshot <file>: the main window's client area, with the focus on About (no caret)
    xdotool mousemove 0 0
    xdotool key shift+Tab
    settled "$main" 5
    timeout 5 import -window "$main" "png:$1"
}
printf '* { background: red; color: yellow; }\n' >"$work/style.qss"
start_program
snapshot "$work/plain.png"
close_box "$main"
ends_cleanly
start_program -reverse -stylesheet "$work/style.qss" -style windows -geometry 200x200+10+10
check "with toolkit options the main window still stands at $main_place" \
    test "$(geometry "$main")" = "$main_place"
snapshot "$work/options.png"
# The count of differing pixels leads what compare says: ImageMagick 7 adds "(share)" after it.
differing=$(compare -metric AE "$work/plain.png" "$work/options.png" null: 2>&1)
check "with toolkit options the main window looks pixel for pixel as without ($differing differ)" \
    test "${differing%% *}" = 0
close_box "$main"
check "the program ends" ends_cleanly

echo "# how the program ends"
check_ends_with_main_window

for key in Return Escape; do
    start_program
    click_control Command2
    find_about "About opens"
    close_box "$main"
    check "About shown: the program outlives the main window" outlives_main
    activate "$about"
    xdotool key "$key"
    check "About shown: $key on About then ends the program" ends_cleanly
done

# A window manager that offers minimize anyway may hide About where no task bar shows it.
start_program
click_control Command2
find_about "About opens"
bounded 3 xdotool windowminimize --sync "$about" 2>/dev/null
if until_true 5 is_iconic "$about"; then
    close_box "$main"
    check "About minimized: it comes back on the screen when the main window closes" until_true 10 is_viewable "$about"
    check "About minimized: the program runs on" is_running
    close_box "$about"
    check "About minimized: closing it then ends the program" ends_cleanly
else
    check "About cannot be minimized under $wm" no_minimize_or_maximize "$about"
    close_box "$about"
    close_box "$main"
    ends_cleanly
fi

wait "$pid" 2>/dev/null
finish
