#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# What a screen reader finds of the real program, read through the AT-SPI registry on the
# session's own bus: the main window as a window named by its title, every field by its own
# name, the About window as a dialog, and its groove as separators, not frames.
#
# accessibility.sh <program>
# Run it under tools/x-session.sh, which starts the X server and the session's bus.
set -uo pipefail

program=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
python=/usr/bin/python3 # Debian's, which has pyatspi
"$python" -c 'import pyatspi' 2>/dev/null ||
    { echo "missing pyatspi: install the Debian package python3-pyatspi"; exit 1; }
[[ -n ${DISPLAY:-} && -n ${DBUS_SESSION_BUS_ADDRESS:-} ]] ||
    { echo "no session: run this under tools/x-session.sh"; exit 1; }
# shellcheck source=x_checks.sh
source "$here/x_checks.sh"
require_tools xdotool:xdotool
# The toolkit serves screen readers once the desktop says one runs; here it is told outright.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" &
pids+=($!)

tree() { timeout 10 "$python" "$here/accessible_tree.py" kobrindale 2>/dev/null; }
in_tree() { grep -q -x -F -- "$1" <<<"$(tree)"; }
not_in_tree() { ! grep -q -E -- "$1" <<<"$(tree)"; }
count_in_tree() { grep -c -x -F -- "$1" <<<"$(tree)"; }

echo "# the main window"
main=$(find_x_window "$main_title" 10)
[[ -n $main ]] || { echo "the main window did not appear within 10 s"; exit 1; }
check "the main window is heard as a window (frame) named by its title" \
    until_true 10 in_tree "frame: $main_title"
check "the screenshot width field is heard by its own name" in_tree "  text: screenshot width"
check "the screenshot height field is heard by its own name" in_tree "  text: screenshot height"
check "no field is heard as \"screenshot size:\"" not_in_tree '^  text: .*screenshot size:'
check "every other field is heard by the label in front of it" \
    test "$(tree | grep -c -E '^  text: (.+:) \(labelled by: \1\)$')" = 12

echo "# the About window"
bounded 5 xdotool windowactivate --sync "$main" 2>/dev/null
xdotool key shift+Tab Return # About, from the first field
check "the About window is heard as a dialog named by its title" \
    until_true 10 in_tree "dialog: $about_title"
check "its groove is heard as two separators" test "$(count_in_tree "  separator: ")" = 2
check "and nothing in it as a frame" not_in_tree '^  frame'

echo "$passed passed, $failed failed"
((failed == 0))
