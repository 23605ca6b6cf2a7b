#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
#
# Builds the program and its tests for 64-bit Windows, with Debian's mingw-w64 against Qt 6 built
# for Windows from Debian's own Qt source, lays out a folder a Windows user can run, and proves
# both under Wine on an X server of its own.
#
# tools/windows.sh [--build-only | --test-only | --if-cached]
#   --if-cached   build and test only when Qt for Windows is already in the cache, and otherwise
#                 say so and how to build it (./test.sh runs this)
#
# Qt for Windows is built once, in about forty minutes on two cores, and kept in
# ~/.cache/kobrindale/qt-windows/<key> (or under $XDG_CACHE_HOME), keyed by everything that
# decides it: Qt's version, the configure options, the patch made to its source
# (packaging/qt-<version>-windows-without-wintab.patch), the toolchain file and the compiler's
# version. Later runs take minutes. The program is built in
# build-windows/; the folder to run is build-windows/deploy/, zipped as
# build-windows/kobrindale-<version>-windows-x86_64.zip.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mode=${1:-all}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/kobrindale/qt-windows
toolchain=$root/packaging/mingw-w64-x86_64.cmake
build=$root/build-windows

skip() { # skip <why>: the Windows tests are left out, and the user is told how to run them
    echo "== Skipped the Windows build and its tests under Wine: $1."
    echo "   tools/windows.sh builds Qt for Windows once (about forty minutes on two cores) and runs them."
    exit 0
}
if [[ $mode == --if-cached ]] && ! ls "$cache"/*/qt/.complete >/dev/null 2>&1; then
    skip "no Qt for Windows in $cache"
fi

"$root/tools/packages.sh" cmake ninja-build perl xz-utils qt6-base-dev qt6-base-dev-tools \
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev \
    binutils-mingw-w64-x86-64 wine wine64 xvfb xauth dbus openbox xdotool xclip x11-utils \
    wmctrl imagemagick zip patch icoutils

# Qt for Windows: the same version as the distribution's Qt, which serves as the host Qt (moc,
# rcc and uic run here), from the source of this machine's own release.
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
qt_series=$(sed -E 's/^([0-9]+:)?([0-9]+\.[0-9]+).*/\2/' <<<"$qt_version")
qt_patch=$root/packaging/qt-$qt_series-windows-without-wintab.patch
[[ -e $qt_patch ]] || { echo "windows.sh: no $qt_patch for Qt $qt_version" >&2; exit 1; }
qt_configure=(
    -release -shared -xplatform win32-g++ -qt-host-path /usr
    -nomake tests -nomake examples -no-opengl -no-dbus -no-icu
    -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-concurrent
    -no-feature-xml -no-feature-vulkan
    -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg -qt-harfbuzz -qt-freetype
)
key=$({
    echo "$qt_version"
    echo "${qt_configure[*]}"
    cat "$qt_patch"
    cat "$toolchain"
    x86_64-w64-mingw32-g++-posix --version | head -1
} | sha256sum | cut -c1-16)
qt=$cache/$key/qt

build_qt() {
    local work source
    echo "== Building Qt $qt_version for Windows (once, about forty minutes) into $qt"
    mkdir -p "$cache/$key"
    work=$(mktemp -d "$cache/$key/work.XXXXXX") # left in place should the build fail
    # Debian's source, fetched through a sources list of its own: the machine's apt set-up is
    # left as it is.
    mkdir -p "$work/apt/lists/partial"
    printf 'deb-src http://deb.debian.org/debian %s main\n' "$release" "$release-updates" \
        >"$work/apt/sources.list"
    echo "deb-src http://deb.debian.org/debian-security $release-security main" \
        >>"$work/apt/sources.list"
    local apt=(-o Dir::Etc::SourceList="$work/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
        -o Dir::State::Lists="$work/apt/lists" -o APT::Sandbox::User=root)
    apt-get "${apt[@]}" update -qq
    (cd "$work" && apt-get "${apt[@]}" source --download-only "qt6-base=$qt_version" >/dev/null)
    tar -C "$work" -xJf "$work"/qt6-base_*.orig.tar.xz
    source=$(echo "$work"/qtbase-everywhere-src-*)
    patch -d "$source" -p1 --quiet <"$qt_patch" ||
        { echo "windows.sh: $qt_patch does not apply to Qt $qt_version" >&2; return 1; }
    mkdir "$work/build"
    (cd "$work/build" && "$source/configure" "${qt_configure[@]}" -prefix "$qt" -- -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake) >"$cache/$key/configure.log" 2>&1 ||
        { tail -30 "$cache/$key/configure.log" >&2; return 1; }
    cmake --build "$work/build" >"$cache/$key/build.log" 2>&1 ||
        { grep -m5 -A5 -E 'error|FAILED' "$cache/$key/build.log" >&2; return 1; }
    cmake --install "$work/build" >/dev/null
    touch "$qt/.complete"
    rm -rf "$work"
}

started=$SECONDS
if [[ $mode == --if-cached && ! -e $qt/.complete ]]; then
    skip "the Qt for Windows in $cache was built with other options, source or compiler"
fi
if [[ $mode != --test-only ]]; then
    [[ -e $qt/.complete ]] || build_qt
    echo "== Qt for Windows ready in $qt ($(du -sh "$qt" | cut -f1)), $((SECONDS - started)) s"

    echo "== Building the program and its tests for Windows in build-windows/"
    # Qt's toolchain file brings the Qt for Windows and the host Qt; ours, chained, the compiler.
    cmake -S "$root" -B "$build" -G Ninja --log-level=WARNING \
        -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain"
    # Every warning counts: the build must have none.
    cmake --build "$build" --clean-first >"$build/build.log" 2>&1 || { cat "$build/build.log"; exit 1; }
    if grep -q -i 'warning' "$build/build.log"; then
        grep -i -B2 -A4 'warning' "$build/build.log"
        echo "windows.sh: the Windows build has warnings" >&2
        exit 1
    fi

    rm -rf "$build/deploy"
    cmake --install "$build" --prefix "$build/deploy" --strip >/dev/null
    (cd "$build" && cpack -G ZIP >/dev/null)
    echo "== The folder to run: build-windows/deploy/ ($(du -sh "$build/deploy" | cut -f1));" \
        "zipped: $(cd "$build" && ls kobrindale-*.zip)"
fi
[[ $mode == --build-only ]] && exit 0

echo "== The tests under Wine $(wine --version 2>/dev/null | sed 's/^wine-//')"
# shellcheck source=wine-env.sh
source "$root/tools/wine-env.sh" "$build"
[[ -e $WINEPREFIX/system.reg ]] || wineboot --init >/dev/null 2>&1
status=0
ctest --test-dir "$build" --output-on-failure || status=$?
echo "== Windows build and tests: $((SECONDS - started)) s"
exit "$status"
