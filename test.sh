#!/usr/bin/env bash
# Sets everything up on a Debian or Ubuntu machine, builds, and runs the whole test suite.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$root/tools/setup.sh" desktop-file-utils appstream binutils-mingw-w64-x86-64 dpkg-dev file
ctest --test-dir "$root/build" --output-on-failure
