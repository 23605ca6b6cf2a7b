#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# What other programs on the desktop may send the real program, through the accessibility bus and
# the X connection: calls whose arguments do not fit their method, a reader's insert longer than
# its text, a selection request that lies about its own length, a window manager's messages no
# window manager in order sends. Each is refused or corrected, the program keeps running and
# keeps what the user typed; what a careful client sends keeps working. Where a message ends the
# program, its check fails and the program is started again for the next.
#
# boundary.sh <program> <design table> <ON where it is built with the sanitizers>
# Run it under tools/x-session.sh, which starts the X server, a window manager and the session's
# bus.
# shellcheck disable=SC2119 # the program is started with no arguments
set -uo pipefail
shopt -s extglob # the answers' patterns

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
python=/usr/bin/python3 # Debian's, which has pyatspi and Xlib
"$python" -c 'import pyatspi, Xlib' 2>/dev/null ||
    { echo "missing pyatspi or Xlib: install the Debian packages python3-pyatspi python3-xlib"; exit 1; }
[[ -n ${DISPLAY:-} && -n ${DBUS_SESSION_BUS_ADDRESS:-} ]] ||
    { echo "no session: run this under tools/x-session.sh"; exit 1; }
program_file=$1 design_table=$2 sanitized=$3
# The toolkit serves screen readers once the desktop says one runs; here it is told outright. A
# size the toolkit believed would have it ask for gigabytes: the program runs within a bound, so
# that a guard gone fails here rather than filling the machine. Under the sanitizers the bound is
# theirs, on one allocation, and the window's backing store is kept off shared memory, which no
# allocation bound reaches; otherwise it is a bound on the address space.
if [[ $sanitized == ON ]]; then
    export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}max_allocation_size_mb=2048
    program=(env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_XCB_NO_MITSHM=1 "$program_file")
else
    program=(bash -c 'ulimit -v 4194304 && exec "$@"' - env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program_file")
fi
# shellcheck source=checks.sh
source "$here/checks.sh"
# shellcheck source=design.sh
source "$here/design.sh"
# shellcheck source=drive.sh
source "$here/drive.sh"
require_tools xdotool:xdotool xclip:xclip gdbus:libglib2.0-bin

running() { is_running || start_program; } # the program, started again where a check ended it
bus() { timeout 60 "$python" "$here/bus_peer.py" kobrindale 5 "$@" 2>&1; }
answers() { # answers <expected> <control> <interface> <method> <signature> [<argument>...]
    local expected=$1 got
    shift
    running
    got=$(bus "$@")
    # shellcheck disable=SC2053 # the expected answer is a pattern
    [[ $got == $expected ]] && is_running && return
    echo "# got: $got"
    is_running || echo "# and the program ended"
    [[ $got == "no reply" ]] && kill "$pid" && wait "$pid" # busy still: the next starts afresh
    return 1
}
# The guard's own refusal: when the toolkit does not crash on such a call, it answers another way.
refused() { answers 'error org.freedesktop.DBus.Error.InvalidArgs' "$@"; }
text_of_control() { # text_of_control <control>: its whole text, as a reader reads it
    bus "$1" org.a11y.atspi.Text GetText ii 0 -1 | sed -n "s/^reply ('\(.*\)',)$/\1/p"
}
holds() { # holds <control> <text>
    local text
    text=$(text_of_control "$1")
    [[ $text == "$2" ]] && return
    echo "# it holds: $(printf %s "$text" | od -An -c | tr -s ' \n' ' ')"
    return 1
}

echo "# the accessibility bus: calls whose arguments do not fit their method"
start_program
check "GetAll, as gdbus introspect sends it, is refused" \
    refused application: org.freedesktop.DBus.Properties GetAll s "'org.a11y.atspi.Accessible'"
introspected() { # what an inspector reads of the application, and the program still there
    local address name
    running
    read -r address name <<<"$(bus where)"
    timeout 20 gdbus introspect --address "$address" --dest "$name" \
        --object-path /org/a11y/atspi/accessible/root >"$work/introspected" 2>&1
    grep -q 'interface org.a11y.atspi.Application' "$work/introspected" && is_running
}
check "gdbus introspect reads the application, and the program keeps running" introspected
check "Text.GetText with no arguments is refused" refused text:Name: org.a11y.atspi.Text GetText ''
check "Properties.Get with one argument is refused" \
    refused text:Name: org.freedesktop.DBus.Properties Get s "'org.a11y.atspi.Text'"
check "Properties.Get of a method that takes three is refused" \
    refused text:Name: org.freedesktop.DBus.Properties Get ss "'org.a11y.atspi.Text'" "'RangeExtents'"
check "Action.DoAction with no arguments is refused" \
    refused 'push button:About' org.a11y.atspi.Action DoAction ''
check "EditableText.InsertText as (is) is refused" \
    refused text:Name: org.a11y.atspi.EditableText InsertText is 0 "'x'"
check "Value.SetCurrentValue(d) on a scroll bar is refused" \
    refused 'scroll bar:' org.a11y.atspi.Value SetCurrentValue d 1.0

echo "# a reader's insert: its length and its text"
# Each row: the text inserted at the end of "Ann", the length the call gives, whether it is taken,
# and what the field then holds. A client counting bytes gives "é" a length of 2; one counting
# characters gives "😀" a length of 1, half of it in UTF-16.
inserts="\
e	12	refused	Ann
é	2	refused	Ann
😀	1	refused	Ann
e	1	taken	Anne
é	1	taken	Anné
ee	1	taken	Anne"
while IFS=$'\t' read -r text length outcome after; do
    running
    bus text:Name: org.a11y.atspi.EditableText SetTextContents s "'Ann'" >/dev/null
    if [[ $outcome == refused ]]; then expected='error *'; else expected='reply (True,)'; fi
    check "InsertText(3, \"$text\", $length) on \"Ann\" is $outcome" \
        answers "$expected" text:Name: org.a11y.atspi.EditableText InsertText isi 3 "'$text'" "$length"
    check "and the field holds \"$after\"" holds text:Name: "$after"
done <<<"$inserts"

echo "# calls that keep the program busy or waiting"
check "GetRangeExtents(0, 2147483647) is answered within 5 s" \
    answers 'reply *' text:Name: org.a11y.atspi.Text GetRangeExtents iiu 0 2147483647 0
check "GetBoundedRanges is answered" \
    answers '@(reply|error) *' text:Name: org.a11y.atspi.Text GetBoundedRanges iiiiuuu 0 0 100 100 0 0 0
check "setting the application's Id is answered" \
    answers 'reply *' application: org.freedesktop.DBus.Properties Set ssv \
    "'org.a11y.atspi.Application'" "'Id'" "('i', 7)"
check "and the Id reads back" \
    answers 'reply (7,)' application: org.freedesktop.DBus.Properties Get ss \
    "'org.a11y.atspi.Application'" "'Id'"

echo "# the X connection: a selection request that lies about its length"
x_peer() { timeout 20 "$python" "$here/x_peer.py" "$@" 2>&1; }
copies() { # the first field's text, "Ann", typed and copied: the program owns the clipboard
    running
    activate "$main"
    xdotool key ctrl+a type --delay 20 Ann
    [[ $(copied_by ctrl+a ctrl+c) == Ann ]]
}
check "the field's text is copied" copies
asked() { # asked <expected> <atom>...: one MULTIPLE request for the targets, and its answer
    local expected=$1 got
    shift
    [[ $(clipboard) == Ann ]] || copies
    got=$(x_peer multiple 5 "$@")
    sleep 1 # what the program did with it comes to light as it goes on
    [[ $got == "$expected" ]] && is_running && return
    printf '# got: %s\n' "${got//$'\n'/$'\n'# got: }"
    is_running || echo "# and the program ended"
    return 1
}
check "MULTIPLE with its pairs is answered, each pair in its property" \
    asked $'answered\nUTF8_STRING: Ann\nTIMESTAMP: INTEGER' UTF8_STRING KOBRINDALE_TEXT TIMESTAMP KOBRINDALE_TIME
check "MULTIPLE with an atom left over is refused" \
    asked refused UTF8_STRING KOBRINDALE_TEXT TIMESTAMP KOBRINDALE_TIME TARGETS
fifteen=()
for _ in {1..15}; do fifteen+=(UTF8_STRING); done
check "MULTIPLE with fifteen atoms is refused" asked refused "${fifteen[@]}"

echo "# the X connection: the window manager's word, and a forged one"
frame="frame:$main_title"
running
extents() { bus "$frame" org.a11y.atspi.Component GetExtents u 0; } # where the program says it is
stands() { [[ $(extents) == "reply (($1, $2, $3, $4),)" ]]; } # stands <x> <y> <width> <height>
# A window manager's own word of a move: the window moved by it, as a user's tool asks it to, and
# its synthetic ConfigureNotify taken, the size kept, within 15 s. (A forged word of a move races
# with the window manager's true word of where the window stands.)
moved() { # moved <x> <y>
    local before
    running
    before=$(geometry "$main")
    xdotool windowmove "$main" "$1" "$2"
    until_true 15 taken_elsewhere "$before" && return
    echo "# it stands at $(geometry "$main"); it says: $(extents)"
    return 1
}
taken_elsewhere() { # taken_elsewhere <geometry before>: moved from there, its size kept, and said so
    local now x y w h
    now=$(geometry "$main")
    [[ $now != "$1" ]] || return 1
    read -r x y w h <<<"$(tr ',x' '  ' <<<"$now")"
    [[ $w == "$width" && $h == "$height" ]] && stands "$x" "$y" "$w" "$h"
}
claimed() { # claimed <width> <height>: that size claimed where it stands, and a second later its own size kept
    local x y
    running
    read -r x y _ _ <<<"$(geometry "$main" | tr ',x' '  ')"
    x_peer configure "$main" "$x" "$y" "$1" "$2"
    sleep 1
    stands "$x" "$y" "$width" "$height" && return
    echo "# it says: $(extents)"
    return 1
}
read -r left top width height <<<"$(geometry "$main" | tr ',x' '  ')"
check "a window manager's move, the size kept, is taken" moved $((left + 40)) $((top + 40))
check "and its move back" moved "$left" "$top"
for size in 65535x65535 1x1; do
    check "a claimed $size is taken as the window's own size, the program running" \
        claimed "${size%x*}" "${size#*x}"
done
copies_after() { # copies_after <protocol> <time>: the message, then the clipboard taken, then a copy
    running
    x_peer protocol "$main" "$1" "$2"
    copies
}
check "after WM_TAKE_FOCUS with the server's time, Ctrl+C copies" copies_after WM_TAKE_FOCUS now
check "after WM_TAKE_FOCUS from 24 days ahead, Ctrl+C copies" copies_after WM_TAKE_FOCUS 0x7ffffff0
check "after _NET_WM_SYNC_REQUEST from 24 days ahead, Ctrl+C copies" \
    copies_after _NET_WM_SYNC_REQUEST 0x7ffffff0

finish
