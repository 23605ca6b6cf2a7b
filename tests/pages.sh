#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# The commands the pages give a person to type, taken from the pages and run as written, in the
# order a person meets them, in a clean copy of this clone, on a desktop of their own: Build
# options, then the quick start in the same folder; the install into ~/.local and the program
# started through its desktop entry; the Debian package built, installed with apt, started, and
# purged, leaving no file; one test, a test whose session is kept, and one Qt Test function; the
# Windows build where Qt for Windows is cached. A page marks such a block with the line
# `<!-- typed: NAME -->` before it. The program each of them starts is met by a person who waits
# for its window and closes it.
#
# Run by an ordinary user with sudo on a machine where ./test.sh has set up (tools/fresh-machine.sh
# runs it so): bash tests/pages.sh
set -uo pipefail
project=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# On a desktop of its own (an X server with openbox, and a session bus), with the user's own home.
if [[ ${1:-} != --on-desktop ]]; then
    exec "$project/tools/x-session.sh" --wm openbox -- bash "${BASH_SOURCE[0]}" --on-desktop "$HOME"
fi
export HOME=$2
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME
# shellcheck source=checks.sh
source "$project/tests/checks.sh"
# shellcheck source=../tools/x-helpers.sh
source "$project/tools/x-helpers.sh"

typed() { # typed <page> <name>: the commands of the block the page marks with that name
    sed -n "/^<!-- typed: $2 -->\$/,/^\`\`\`\$/p" "$project/$1" | sed '1,2d;$d'
}
# run <page> <name> [input]: the block, run by bash as it stands, stopping at the first command
# that fails, in the copy, with the input a person would give (y to apt's questions); the status.
run() {
    local block
    block=$(typed "$1" "$2")
    [[ -n $block ]] || { echo "# $1 marks no block \"$2\""; return 1; }
    echo "# $1, $2:"
    sed 's/^/#   $ /' <<<"$block"
    (cd "$copy" && bounded 7200 bash -e -c "$block" <"${3:-/dev/null}")
}

# The person: each of the program's windows, as it shows, is closed with the title bar's box, and
# counted once it has gone (the X server may give a later program's window the same id).
shown() { timeout 5 xdotool search --onlyvisible --classname '^kobrindale$' 2>/dev/null; }
gone() { ! shown | grep -qx "$1"; }
person() {
    local id
    while sleep 0.5; do
        for id in $(shown); do
            wmctrl -i -c "$id"
            until_true 10 gone "$id" && echo "$id" >>"$work/closed"
        done
    done
}
: >"$work/closed"
person &
pids+=($!)
closed() { wc -l <"$work/closed"; }
closed_after() { (($(closed) > $1)); }
# shows_once <what> <command...>: the command runs, the program it starts shows a window, which
# the person closes, and it ends with status 0.
shows_once() {
    local before status
    before=$(closed)
    "${@:2}" && status=0 || status=$?
    check "$1: ends with status 0 (it did with $status)" test "$status" = 0
    # The program may end before the person, who closed its window, sees it gone.
    until_true 15 closed_after "$before"
    check "$1: the program showed one window" test "$(closed)" = $((before + 1))
}
# from_menu <desktop entry>: its Exec, as the desktop's menu starts it, with a login's PATH.
from_menu() { bounded 120 bash -lc "$(sed -n 's/^Exec=//p' "$1")"; }

copy=$HOME/walk
rm -rf "$copy"
cp -a "$project" "$copy"
rm -rf "$copy"/build "$copy"/build-*
echo "# a clean copy of the clone in $copy"

check "Build options' block runs" run README.md build-options
configured() { grep -E '^(CMAKE_GENERATOR|KOBRINDALE_[A-Z_]+HOST):' "$copy/build/CMakeCache.txt"; }
options=$(configured)
shows_once "the quick start after it" run README.md quick-start
check "the quick start kept Build options' generator and hosts" test "$(configured)" = "$options"

check "Install's block runs" run README.md install
entry=share/applications/$(cd "$copy/build/packaging" && echo *.desktop)
shows_once "the program installed in ~/.local, started through its desktop entry" \
    from_menu "$HOME/.local/$entry"
# Gone again, as the package's program would otherwise be found after it on that PATH.
xargs -d '\n' rm -f <"$copy/build/install_manifest.txt"

check "the package's block runs" run README.md package <(yes)
listed=$(dpkg -L kobrindale)
check "the desktop finds the package's program" test "$(bash -lc 'command -v kobrindale')" = /usr/bin/kobrindale
shows_once "the program the package installed, started through its desktop entry" \
    from_menu "/usr/$entry"
check "the package's removal runs" run README.md package-removal <(yes)
check "dpkg knows no kobrindale after the purge" bash -c '! dpkg-query -W kobrindale 2>/dev/null'
left=$(while read -r path; do [[ -e $path && ! -d $path ]] && echo "$path"; done <<<"$listed")
check "the purge left none of the package's files (left: ${left:-none})" test -z "$left"
check "the purge left no documentation folder" test ! -e /usr/share/doc/kobrindale

check "one test runs by the test page's block" run tests/README.md one-test
kept=$(run tests/README.md kept-session)
check "the kept session's block runs" test $? = 0
# The page shows what the test says as it keeps its folders, with the number CTest gives it.
while read -r line; do
    check "it says, as the page shows, \"${line%%/tmp/*}\"" grep -q "^${line%%/tmp/*}" <<<"$kept"
done < <(typed tests/README.md kept-session | sed -n 's/^# \([0-9]\+: .*kept the .*\)/\1/p')
check "one Qt Test function runs by the test page's block" run tests/README.md one-function

if "$copy/tools/qt-windows.sh" --if-cached >/dev/null 2>&1; then
    check "the Windows page's block runs" run docs/windows.md windows
else
    echo "# the Windows page's block: no Qt for Windows is cached here, so it is not run"
fi
finish
