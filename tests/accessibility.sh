#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# What a screen reader finds of the real program, read through the AT-SPI registry on the
# session's own bus: the main window as a window named by its title, every field by its own
# name, what Generate Code announces (with Qt 6.8 or later), each field's text and the output
# box's lines heard whole, edits told in characters, every call a careless reader makes answered,
# and the About window as a dialog that describes its whole text, each value labelled by its
# heading, its groove one separator.
#
# accessibility.sh <program> <design table> <the Qt version it was built with>
# Run it under tools/x-session.sh, which starts the X server and the session's bus.
set -uo pipefail

program=$1 design_table=$2 qt_version=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
python=/usr/bin/python3 # Debian's, which has pyatspi
"$python" -c 'import pyatspi' 2>/dev/null ||
    { echo "missing pyatspi: install the Debian package python3-pyatspi"; exit 1; }
[[ -n ${DISPLAY:-} && -n ${DBUS_SESSION_BUS_ADDRESS:-} ]] ||
    { echo "no session: run this under tools/x-session.sh"; exit 1; }
# shellcheck source=checks.sh
source "$here/checks.sh"
# shellcheck source=design.sh
source "$here/design.sh"
# shellcheck source=../tools/x-helpers.sh
source "$here/../tools/x-helpers.sh"
require_tools xdotool:xdotool xclip:xclip xmodmap:x11-xserver-utils
# The characters the rows below type that the keyboard has no key for, each on a spare key before
# the program starts: xdotool would map one only just before typing it, and the program, slow on a
# loaded machine, may read that key after the map has changed back.
mapfile -t spare < <(xmodmap -pke | awk 'NF == 3 { print $2 }' | tail -5)
xmodmap -e "keycode ${spare[0]} = egrave" -e "keycode ${spare[1]} = ucircumflex" \
    -e "keycode ${spare[2]} = eacute" -e "keycode ${spare[3]} = U2603" -e "keycode ${spare[4]} = U1F600"
# The toolkit serves screen readers once the desktop says one runs; here it is told outright.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" &
pids+=($!)

tree() { timeout 10 "$python" "$here/accessible_tree.py" kobrindale 2>/dev/null; }
in_tree() { grep -q -x -F -- "$1" <<<"$(tree)"; }
not_in_tree() { ! grep -q -E -- "$1" <<<"$(tree)"; }
count_in_tree() { grep -c -x -F -- "$1" <<<"$(tree)"; }

echo "# the main window"
main=$(find_x_window "$main_title" 30)
[[ -n $main ]] || { echo "no window titled \"$main_title\" appeared within 30 s"; exit 1; }
check "the main window is heard as a window (frame) named by its title" \
    until_true 20 in_tree "frame: $main_title"
check "the screenshot width field is heard by its own name" in_tree "  text: screenshot width"
check "the screenshot height field is heard by its own name" in_tree "  text: screenshot height"
check "no field is heard as \"screenshot size:\"" not_in_tree '^  text: .*screenshot size:'
check "every other field is heard by the label in front of it" \
    test "$(tree | grep -c -E '^  text: (.+:) \(labelled by: \1\)$')" = 12

echo "# Generate Code"
bounded 5 xdotool windowactivate --sync "$main" 2>/dev/null
if [[ $(printf '%s\n' "$qt_version" 6.8 | sort -V | head -1) == 6.8 ]]; then
    timeout 20 "$python" "$here/announcements.py" 15 >"$work/heard" 2>/dev/null &
    pids+=($!)
    until_true 10 grep -q -x listening "$work/heard"
    xdotool key shift+Tab shift+Tab shift+Tab space # back from Text1 to Generate Code, pressed
    announced() { grep -q -x -F "The listing entry is ready in the output box: 18 lines" "$work/heard"; }
    check "it announces that the entry is ready, and its lines" until_true 10 announced
    xdotool key Tab Tab Tab # on to Text1, as the window opened
else
    echo "# Qt $qt_version cannot announce: nothing is heard until the output box is reached"
fi

echo "# each field's text, heard whole"
# As the window opens, typed, or pasted: a reader hears the value as it comes into a field by Tab
# (the field selects it), then again, once the field is named, the line the text's attribute runs
# cover. Each row: the tab presses from the first field, its name, how it is filled, the value.
# Every row ends on the first field again.
fields="\
4	screenshot width	opened	200
5	screenshot height	opened	150
12	Formats:	opened	.map
13	Cust. Text:	opened	None
0	Name:	typed	Crème brûlée
2	Date:	typed	☃ 16.12.2026
9	Solids:	typed	12 😀
1	E-Mail:	pasted	straße@example.de
8	Description:	pasted	Snow ☃, Straße, and a rocket 🚀"
press() { local count=$1 key=$2; while ((count-- > 0)); do xdotool key "$key"; done; }
heard() { timeout 20 "$python" "$here/focused_text.py" kobrindale "$1" 10 "${@:2}" >"$work/text"; }
has() { grep -q -x -F -- "$1" "$work/text"; }
heard_whole() { # heard_whole <value>: its text, its selection, its runs and the line on focus
    has "value: $1" && has "selected: $1" && has "runs: $1" && has "line: $1" && return
    sed 's/^/# /' "$work/text"
    return 1
}
in_characters() { grep -q -x -E 'characters: ([0-9]+) for \1' "$work/text"; }
clipboard_holds() { [[ $(timeout 5 xclip -selection clipboard -o 2>/dev/null) == "$1" ]]; }
while IFS=$'\t' read -r tabs name how value; do
    press "$tabs" Tab
    if [[ $how != opened ]]; then
        if [[ $how == typed ]]; then
            # xdotool maps a character outside the keyboard to a spare key just before it types
            # it, and the program may read that key under its old meaning: each try is checked.
            for _ in 1 2 3; do
                xdotool key ctrl+a type --delay 30 -- "$value"
                heard "$name" && has "value: $value" && break
            done
        else
            printf %s "$value" | xclip -selection clipboard &
            pids+=($!)
            until_true 5 clipboard_holds "$value"
            xdotool key ctrl+a ctrl+v
        fi
        xdotool key Tab shift+Tab # out, and back in, as a user comes back to check it
    fi
    heard "$name"
    check "\"$name\" ($how, \"$value\"): its value, selection, runs and line are all of it" \
        heard_whole "$value"
    check "\"$name\": its characters are counted as characters" in_characters
    press "$tabs" shift+Tab
done <<<"$fields"
echo "# a key and a reader's edit after an emoji, told in characters"
# As every offset a reader is given: a typed key, and a reader's own insertion, at the character
# they follow, not counted in UTF-16 units (the emoji is two).
timeout 30 "$python" "$here/announcements.py" 25 >"$work/changes" 2>/dev/null &
pids+=($!)
until_true 10 grep -q -x listening "$work/changes"
told() { grep -q -x -F -- "$1" "$work/changes"; }
told_or_show() { until_true 10 told "$1" || { sed 's/^/# /' "$work/changes"; return 1; }; }
press 9 Tab # on to Solids:, which holds "12 😀"
xdotool key End type x
check "a key typed after an emoji is told at the character it follows" \
    told_or_show 'Solids: inserted "x" at 4'
heard "Solids:" 4 y
check "a reader's insertion after an emoji is told as that insertion" \
    told_or_show 'Solids: inserted "y" at 4'
check "and the field holds it there" has "value: 12 😀yx"
xdotool key End BackSpace BackSpace # "12 😀" again
press 9 shift+Tab
xdotool key shift+Tab shift+Tab shift+Tab space Tab # Generate Code, then into the output box
heard "Generated HTML code"
check "the output box's entry holds the typed and pasted values" \
    grep -q -F -- "Straße, and a rocket 🚀" "$work/text"
lines_whole() { has "lines: whole" || { grep '^lines:' "$work/text" | sed 's/^/# /'; return 1; }; }
check "the output box: every line is heard whole" lines_whole
check "the output box: its characters are counted as characters" in_characters

echo "# what a careless reader asks"
# Offsets before, at and past both ends, and edits of ranges that hold nothing, of fields as they
# opened and as typed and the output box with its cursor at the start of the entry: every call
# answered within its bound, every text left as it was.
careless=("Formats:" "screenshot width" "Name:" "Description:" "Generated HTML code")
timeout 120 "$python" "$here/careless_reader.py" kobrindale 5 "${careless[@]}" >"$work/careless" 2>&1
answered() { grep -q -x -F -- "$1: answered" "$work/careless" || { sed 's/^/# /' "$work/careless"; return 1; }; }
for name in "${careless[@]}"; do
    check "\"$name\": every call a careless reader makes is answered, its text kept" answered "$name"
done
xdotool key Tab Tab # on to About, and round to the first field

echo "# the About window"
xdotool key shift+Tab Return # About, from the first field
check "the About window is heard as a dialog named by its title" \
    until_true 20 in_tree "dialog: $about_title"
# What a screen reader reads as the window opens; its line breaks are written \n.
description="$(text_of frmAbout 'Label1(0)') $(text_of frmAbout lblTitle)\\n"
description+="$(text_of frmAbout 'Label1(2)') $(text_of frmAbout lblVersion)\\n"
description+="$(text_of frmAbout 'Label1(1)') $(text_of frmAbout lblDescription)\\n"
check "it describes its whole text in reading order, each value after its heading" \
    grep -q -F -- "  description: $description" <<<"$(tree)"
for heading in Name: Version: About: Thanks:; do
    check "its value under \"$heading\" is labelled by it" \
        test "$(tree | grep -c -E "^  label: .+ \(labelled by: $heading\)$")" = 1
done
check "its warning is a paragraph of its own" \
    test "$(tree | grep -c '^  paragraph: Warning: The code generated by this application')" = 1
check "its groove is heard as one separator" test "$(count_in_tree "  separator: ")" = 1
check "and nothing in it as a frame" not_in_tree '^  frame'

finish
