# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# The Wine that the Windows build's tests and screenshots run under, stated once: a Wine folder
# of the build's own (tools/windows.sh makes it), without Mono and Gecko, which nothing here
# needs, without the menu builder, which copies the Start menu's shortcuts into the desktop's
# menus and keeps a record of them in the registry, and without Wine's debugging chatter.
# Sourced, not run.
#
# source tools/wine-env.sh <Windows build folder>
export WINEPREFIX=$1/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
