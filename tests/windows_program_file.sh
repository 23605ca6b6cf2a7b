#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# The program file built for Windows, read back as Explorer reads it: its version record (file
# and product version as the project's, major and two-digit minor in the text entries, the
# product and internal names) and its icon, the 16 and 32 pixel pictures of icons/kobrindale.ico.
#
# windows_program_file.sh <kobrindale.exe> <kobrindale.ico> <version, four numbers>
#                         <Name=value of each text entry>...
set -uo pipefail

program=$1 icon=$2 version=$3
entries=("${@:4}")
# shellcheck source=checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
require_tools wrestool:icoutils icotool:icoutils compare:imagemagick

echo "# the version record"
wrestool -x --raw --type=16 "$program" >"$work/version" 2>/dev/null
check "the program file has a version record" test -s "$work/version"
# VS_FIXEDFILEINFO: its signature, its own version, then file and product version, each as two
# 32-bit words (major and minor, then patch and tweak), little-endian.
IFS=. read -r major minor patch tweak <<<"$version"
le16() { printf '%02x%02x' $(($1 & 255)) $(($1 >> 8)); }
words=$(le16 "$minor")$(le16 "$major")$(le16 "$tweak")$(le16 "$patch")
fixed=bd04effe00000100$words$words
check "file and product version $version" grep -q "$fixed" <(od -An -v -tx1 "$work/version" | tr -d ' \n')
# The text entries, UTF-16 in the file: each name followed by its value.
iconv -f UTF-16LE -t UTF-8 "$work/version" 2>/dev/null | tr -c '[:print:]' '\n' | grep -v '^$' >"$work/texts"
entry() { grep -A1 -x -F "$1" "$work/texts" | tail -1; }
for text in "${entries[@]}"; do
    check "${text%%=*} \"${text#*=}\"" test "$(entry "${text%%=*}")" = "${text#*=}"
done

echo "# the icon"
wrestool -x --type=14 --output="$work" "$program" 2>/dev/null
extracted=$(ls "$work"/*.ico 2>/dev/null | head -1)
check "the program file carries an icon" test -n "$extracted"
sizes() { icotool -l "$1" | sed -E 's/.*--width=([0-9]+) --height=([0-9]+) --bit-depth=([0-9]+).*/\1x\2x\3/' | sort; }
check "its pictures are those of kobrindale.ico: $(sizes "$icon" | tr '\n' ' ')" \
    test "$(sizes "${extracted:-/dev/null}")" = "$(sizes "$icon")"
for index in $(seq 1 "$(icotool -l "$icon" | wc -l)"); do
    icotool -x --index="$index" -o "$work/ours-$index.png" "$extracted" 2>/dev/null
    icotool -x --index="$index" -o "$work/source-$index.png" "$icon" 2>/dev/null
    check "picture $index is pixel for pixel the source's" \
        test "$(compare -metric AE "$work/ours-$index.png" "$work/source-$index.png" null: 2>&1 |
            cut -d' ' -f1)" = 0 # the count of differing pixels, before ImageMagick 7's "(share)"
done

finish
