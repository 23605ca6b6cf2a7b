# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# The Wine that the Windows build's tests and screenshots run under, stated once: a Wine folder
# of the build's own, without Mono and Gecko, which nothing here needs, without the menu builder,
# which copies the Start menu's shortcuts into the desktop's menus and keeps a record of them in
# the registry, and without Wine's debugging chatter.
# Sourced, not run.
#
# source tools/wine-env.sh <Windows build folder>
#
# A Wine folder has one wineserver, which holds its registry and its desktop and serves every
# Wine program started with that folder, whatever X server each was started on, for as long as
# any of them runs and a few seconds more. So every test runs in a Wine of its own: a copy of the
# build's folder (wine_prepare makes it, wine_own copies it), its server and programs ended with
# the test (wine_end), none of them shared with another test, none left for the next.
export WINEPREFIX=$1/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="

# wine_prepare: makes the build's Wine folder, or brings it up to date with the Wine installed,
# and waits until its wineserver has written it and ended.
wine_prepare() {
    if [[ -e $WINEPREFIX/system.reg ]]; then
        timeout 300 wineboot >/dev/null 2>&1
    else
        timeout 300 wineboot --init >/dev/null 2>&1
    fi || { echo "wine-env.sh: Wine could not make or update $WINEPREFIX" >&2; return 1; }
    wine_end
}

# wine_own <folder>: a Wine of the caller's own, in <folder> (which must not yet exist): a copy
# of the build's folder, ready within a second where making one takes Wine many. Debian's Wine
# keeps the name of the server's socket folder in the file "wineserver" of a Wine folder: the
# copy leaves it out, so that its server makes a folder of its own.
wine_own() {
    [[ -e $WINEPREFIX/system.reg ]] ||
        { echo "wine-env.sh: no Wine folder in $WINEPREFIX (the tests' wine_folder makes it)" >&2; return 1; }
    cp -a "$WINEPREFIX" "$1" && rm -f "$1/wineserver" || return 1
    export WINEPREFIX=$1
}

# wine_end: ends every program of this Wine folder and its wineserver, waits until they have
# ended, and removes the server's socket folder.
wine_end() {
    timeout 30 wineserver -k 2>/dev/null
    timeout 30 wineserver -w 2>/dev/null
    local sockets
    sockets=$(cat "$WINEPREFIX/wineserver" 2>/dev/null) && [[ $sockets == wine-* ]] &&
        rm -rf "${TMPDIR:-/tmp}/$sockets"
    return 0
}
