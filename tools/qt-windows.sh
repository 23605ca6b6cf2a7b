#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
#
# Qt 6 for Windows, built with Debian's mingw-w64 from Debian's own Qt source, and kept: prints
# the folder it is installed in, building it first if the cache has none for this machine.
#
# tools/qt-windows.sh [--if-cached]
#   --if-cached   never build: where the cache has no Qt for this machine, say why and exit 2
#
# Built once, by far the longest step, and kept in
# ~/.cache/kobrindale/qt-windows/<key>/qt (or under $XDG_CACHE_HOME), keyed by everything that
# decides it: Qt's version, the configure options, the change made to its source
# (packaging/qt-windows-without-wintab.patch), the toolchain file and the compiler's version.
# Only the folder goes to standard output; what the script does goes to standard error.
set -euo pipefail
exec 3>&1 1>&2

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mode=${1:-build}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/kobrindale/qt-windows
toolchain=$root/packaging/mingw-w64-x86_64.cmake
qt_patch=$root/packaging/qt-windows-without-wintab.patch

not_cached() { # not_cached <why>
    echo "== $1."
    exit 2
}
if [[ $mode == --if-cached ]] && ! ls "$cache"/*/qt/.complete >/dev/null 2>&1; then
    not_cached "No Qt for Windows in $cache"
fi

"$root/tools/packages.sh" cmake ninja-build perl xz-utils patch qt6-base-dev qt6-base-dev-tools \
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev \
    binutils-mingw-w64-x86-64

# The same version as the distribution's Qt, which serves as the host Qt (moc, rcc and uic run
# here), from the source of this machine's own release.
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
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
    local work source started=$SECONDS
    echo "== Building Qt $qt_version for Windows (once, the longest step by far) into $qt"
    mkdir -p "$cache/$key"
    work=$(mktemp -d "$cache/$key/work.XXXXXX") # left in place should the build fail
    # Debian's source, from the archive the machine's apt sources name, fetched through a
    # sources list of its own: the machine's apt set-up is left as it is.
    mkdir -p "$work/apt/lists/partial"
    "$root/tools/debian-archive.sh" | awk '{ print "deb-src", $1, $2, "main" }' >"$work/apt/sources.list"
    local apt=(-o Dir::Etc::SourceList="$work/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
        -o Dir::State::Lists="$work/apt/lists" -o APT::Sandbox::User=root)
    apt-get "${apt[@]}" update -qq
    (cd "$work" && apt-get "${apt[@]}" source --download-only "qt6-base=$qt_version" >/dev/null)
    tar -C "$work" -xJf "$work"/qt6-base_*.orig.tar.xz
    source=$(echo "$work"/qtbase-everywhere-src-*)
    # Without fuzz: one patch serves every Qt series, and a hunk that no longer finds its exact
    # context is a source that has changed under it.
    patch -d "$source" -p1 --fuzz=0 --no-backup-if-mismatch --quiet <"$qt_patch" ||
        { echo "qt-windows.sh: $qt_patch does not apply to Qt $qt_version" >&2; return 1; }
    mkdir "$work/build"
    (cd "$work/build" && "$source/configure" "${qt_configure[@]}" -prefix "$qt" -- -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake) >"$cache/$key/configure.log" 2>&1 ||
        { tail -30 "$cache/$key/configure.log" >&2; return 1; }
    cmake --build "$work/build" >"$cache/$key/build.log" 2>&1 || {
        grep -m5 -A5 -E 'error:|FAILED:' "$cache/$key/build.log" || tail -5 "$cache/$key/build.log"
        return 1
    }
    cmake --install "$work/build" >/dev/null
    touch "$qt/.complete"
    rm -rf "$work"
    echo "== Qt for Windows built in $((SECONDS - started)) s ($(du -sh "$qt" | cut -f1))"
}

if [[ $mode == --if-cached && ! -e $qt/.complete ]]; then
    not_cached "The Qt for Windows in $cache was built with other options, source or compiler"
fi
[[ -e $qt/.complete ]] || build_qt
echo "$qt" >&3
