#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# Installs what the build needs (tools/build-packages), and any more Debian dependencies or lists
# of them given as arguments, where it is missing; then configures build/ and builds there the
# program and what installing it takes, and only that: ./test.sh builds the rest in the same
# folder. A build/ configured before, with another generator or other options, is kept as it is.
# Quick when nothing has changed.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/packages.sh" "$root/tools/build-packages" "$@"

generator=(-G Ninja)
[[ -e $root/build/CMakeCache.txt ]] && generator=()
cmake -S "$root" -B "$root/build" "${generator[@]}" --log-level=WARNING
cmake --build "$root/build" --parallel "$(nproc)" --target kobrindale compressed_documents
