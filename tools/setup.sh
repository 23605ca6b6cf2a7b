#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# Installs what the build needs (and any extra Debian packages named as arguments) when it is
# missing, then configures build/ and builds the program there, and only the program: ./test.sh
# builds the rest in the same folder. Quick when nothing has changed.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Liberation Sans Narrow stands in for MS Sans Serif: a package of its own since Debian 13, and
# part of fonts-liberation before its version 2 (Debian 12).
"$root/tools/packages.sh" cmake ninja-build pkg-config g++ qt6-base-dev libxcb1-dev \
    "fonts-liberation-sans-narrow | fonts-liberation (<< 1:2)" "$@"

cmake -S "$root" -B "$root/build" -G Ninja --log-level=WARNING
cmake --build "$root/build" --target kobrindale
