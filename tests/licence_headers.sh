#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# Every file of the project says its licence, in a header or in .reuse/dep5, as reuse lint
# judges it. In a git work tree reuse leaves out what git ignores; in a tree without git (an
# unpacked source archive, a copy) it would judge the build folders too, so the project's own
# files, everything but the build folders (those holding a CMakeCache.txt), are copied aside
# and judged there.
#
# licence_headers.sh <reuse command...> -- <source folder>
set -euo pipefail

reuse=()
while [[ $1 != -- ]]; do reuse+=("$1"); shift; done
source=$2

if command -v git >/dev/null && git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    exec "${reuse[@]}" --root "$source" lint
fi

copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
(cd "$source" &&
    find . \( -name .git -o -type d -exec test -e '{}/CMakeCache.txt' \; \) -prune \
        -o \( -type f -o -type l \) -print0 |
    tar --null --no-recursion -T - -cf -) | tar -xf - -C "$copy"
"${reuse[@]}" --root "$copy" lint
