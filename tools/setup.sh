#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# Installs what the build needs (and any extra Debian packages named as arguments) when it is
# missing, then configures and builds the program in build/. Quick when nothing has changed.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Liberation Sans Narrow stands in for MS Sans Serif (fonts-liberation, not fonts-liberation2).
"$root/tools/packages.sh" cmake ninja-build pkg-config g++ qt6-base-dev libxcb1-dev \
    fonts-liberation "$@"

cmake -S "$root" -B "$root/build" -G Ninja --log-level=WARNING
cmake --build "$root/build"
