#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# The program built for Windows, as a Windows user gets it (the folder that cmake --install
# --strip lays out, which the ZIP holds, or the one its installer fills), under Wine on an X
# server with a window manager, driven as a keeper drives it: both windows at their places, the
# About window with no task-bar button and independent of the main window, the worked prefab
# typed in, generated and copied, and the ways the program ends.
#
# windows_end_to_end.sh <Windows build folder> <folder to install into> <windows_probe.exe>
#                       <design table> <golden entry> <host in the golden entry>
#                       <the build's download host> <the style plugin's file name>
# windows_end_to_end.sh --installed <the installed program file> <windows_probe.exe> ...
#   the program where an installer put it, in the Wine folder the caller set up
# Run it under tools/x-session.sh, which starts the X server and a window manager.
set -uo pipefail

if [[ $1 == --installed ]]; then
    build= program_file=$2
else
    build=$1 deploy=$2 program_file=$2/kobrindale.exe
fi
windows_probe=$3 design_table=$4 golden=$5 golden_host=$6 download_host=$7 style_plugin=$8
[[ -n ${DISPLAY:-} ]] || { echo "no X server: run this under tools/x-session.sh"; exit 1; }
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=checks.sh
source "$here/checks.sh"
# shellcheck source=design.sh
source "$here/design.sh"
# shellcheck source=drive.sh
source "$here/drive.sh"
require_tools wine:wine x86_64-w64-mingw32-strip:binutils-mingw-w64-x86-64 xdotool:xdotool \
    xclip:xclip xprop:x11-utils xwininfo:x11-utils wmctrl:wmctrl

if [[ -n $build ]]; then
    # shellcheck source=../tools/wine-env.sh
    source "$here/../tools/wine-env.sh" "$build"
    wine_own "$work/wine" || exit 1
    trap 'wine_end; end_script' EXIT

    echo "# the folder a Windows user runs the program from"
    rm -rf "$deploy"
    cmake --install "$build" --prefix "$deploy" --strip >"$work/install.log" 2>&1 ||
        { cat "$work/install.log"; echo "cmake --install failed"; exit 1; }
    expected="LICENSE.txt Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll kobrindale.exe libgcc_s_seh-1.dll
libstdc++-6.dll libwinpthread-1.dll platforms/qwindows.dll styles/$style_plugin"
    check "it holds the program, Qt's libraries and plugins and the runtime, and nothing else" \
        test "$(cd "$deploy" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | xargs)" = "$(echo $expected)"

    echo "# an install into a folder that holds a library of someone else's"
    # The probe is built with its symbols, which a strip would take.
    mkdir "$work/shared"
    cp "$windows_probe" "$work/shared/foreign.dll"
    cp "$windows_probe" "$work/foreign.dll"
    x86_64-w64-mingw32-strip --strip-unneeded "$work/foreign.dll"
    differ() { ! cmp -s "$1" "$2"; }
    check "a strip would change that library" differ "$windows_probe" "$work/foreign.dll"
    cmake --install "$build" --prefix "$work/shared" --strip >>"$work/install.log" 2>&1
    check "cmake --install --strip leaves it byte for byte as it was" cmp "$windows_probe" "$work/shared/foreign.dll"
fi

client_area() { timeout 20 wine "$windows_probe" client "$1" 2>/dev/null; } # as Windows says

# Everything the program needs must come from its own folder, not from where it was built.
unset WINEPATH
program=(wine "$program_file")
start_limit=60 # Wine's first start in a fresh prefix takes a while

echo "# the main window"
start_program
check "main window's client area at $main_place" test "$(geometry "$main")" = "$main_place"
check "as Windows tells it too" test "$(client_area "$main_title")" = "$main_place"
check "main window has a task-bar entry" on_task_bar "$main"

echo "# a record typed through the fields, generated and copied"
type_worked_prefab
xdotool key Tab ctrl+a ctrl+c
sed "s/$golden_host/$download_host/g" "$golden" >"$work/expected"
# What another Windows program pastes.
pasted_on_windows() {
    timeout 20 wine "$windows_probe" clipboard >"$work/windows" 2>/dev/null
    cmp -s "$work/windows" "$work/expected"
}
check "the Windows clipboard holds the golden entry, byte for byte, CR LF and all" \
    until_true 20 pasted_on_windows
show_difference "$work/expected" "$work/windows"
# Wine hands X programs the text with its CR LF turned into LF.
clipboard >"$work/x11"
check "the X clipboard holds it too, as Wine gives it to X programs (LF line ends)" \
    cmp "$work/x11" <(sed 's/\r$//' "$work/expected")

echo "# the About window"
click_control Command2
find_about "About opens"
# Wine draws the About window's frame itself, inside the X window: Windows tells its client area.
check "About's client area at $about_place" test "$(client_area "$about_title")" = "$about_place"
check "About has no task-bar entry and is a window of its own" kept_off_task_bar "$about"
click_control RichTextBox1 # a part of the main window that About leaves uncovered
check "a click on the main window brings it in front of About" until_true 10 in_front_of "$main" "$about"
close_box "$main"
check "closing the main window with About shown leaves the program running" outlives_main
check "and About on the screen" is_viewable "$about"
close_box "$about"
check "closing About then ends the program" ends_cleanly

echo "# how the program ends"
check_ends_with_main_window

finish
