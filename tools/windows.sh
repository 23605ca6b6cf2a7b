#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
#
# Builds the program and its tests for 64-bit Windows, with Debian's mingw-w64 against the Qt for
# Windows tools/qt-windows.sh builds and keeps, lays out a folder a Windows user can run, and
# proves both under Wine on an X server of its own.
#
# tools/windows.sh [--build-only | --test-only | --if-cached]
#   --if-cached   build and test only when Qt for Windows is already in the cache, and otherwise
#                 say so and how to build it (./test.sh runs this)
#
# The first run builds Qt for Windows, by far the longest step (bench/RESULTS.md has timed runs);
# later runs build only the program, in build-windows/, with every compiler and linker warning an
# error. The folder to run is build-windows/deploy/, zipped as
# build-windows/kobrindale-<version>-windows-x86_64.zip, and its installer is
# build-windows/kobrindale-<version>-windows-x86_64.exe.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mode=${1:-all}
build=$root/build-windows
started=$SECONDS

if [[ $mode != --test-only ]]; then
    qt_options=()
    [[ $mode == --if-cached ]] && qt_options=(--if-cached)
    status=0
    qt=$("$root/tools/qt-windows.sh" "${qt_options[@]}") || status=$?
    if ((status == 2)); then
        echo "== Skipped the Windows build and its tests under Wine."
        echo "   tools/windows.sh builds Qt for Windows once (the longest step by far) and runs them."
        exit 0
    fi
    ((status == 0)) || exit "$status"
    echo "== Qt for Windows: $qt"
fi

"$root/tools/packages.sh" cmake ninja-build qt6-base-dev qt6-base-dev-tools \
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev \
    binutils-mingw-w64-x86-64 wine wine64 xvfb xauth dbus openbox xdotool xclip x11-utils \
    wmctrl imagemagick zip icoutils nsis

if [[ $mode != --test-only ]]; then
    echo "== Building the program and its tests for Windows in build-windows/"
    # Qt's toolchain file brings the Qt for Windows and the host Qt; ours, chained, the compiler.
    cmake -S "$root" -B "$build" -G Ninja --log-level=WARNING \
        -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/packaging/mingw-w64-x86_64.cmake" \
        -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
    cmake --build "$build" >"$build/build.log" 2>&1 || { cat "$build/build.log"; exit 1; }

    # The installer test's older version, built beside this one.
    cmake --build "$build" --target older_version >"$build/older.log" 2>&1 ||
        { cat "$build/older.log"; exit 1; }

    rm -rf "$build/deploy"
    # Stripping stamps each program file with the time unless told another: the commit's (or, out
    # of a clone, the one now), so that the folder, the ZIP and the installer, each stripped on its
    # own, hold the same bytes.
    SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)
    export SOURCE_DATE_EPOCH
    cmake --install "$build" --prefix "$build/deploy" --strip >/dev/null
    (cd "$build" && cpack >/dev/null)
    echo "== The folder to run: build-windows/deploy/ ($(du -sh "$build/deploy" | cut -f1));" \
        "zipped: $(cd "$build" && ls kobrindale-*.zip); its installer:" \
        "$(cd "$build" && ls kobrindale-*.exe)"
fi
[[ $mode == --build-only ]] && exit 0

# Each test runs in a Wine of its own, copied from the build's Wine folder, which the first test,
# wine_folder, makes (tools/wine-env.sh).
echo "== The tests under Wine $(wine --version 2>/dev/null | sed 's/^wine-//')"
status=0
ctest --test-dir "$build" --output-on-failure || status=$?
echo "== Windows build and tests: $((SECONDS - started)) s"
exit "$status"
