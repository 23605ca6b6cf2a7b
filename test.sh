#!/usr/bin/env bash
# Sets everything up on a Debian or Ubuntu machine, builds, and runs the whole test suite.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Beyond the build: the package checks' tools, and an X server with a window manager for the
# end-to-end test.
"$root/tools/setup.sh" desktop-file-utils appstream binutils-mingw-w64-x86-64 dpkg-dev file \
    xvfb xauth openbox xdotool xclip x11-utils wmctrl
ctest --test-dir "$root/build" --output-on-failure
