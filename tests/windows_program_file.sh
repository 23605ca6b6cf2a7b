#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# The program file built for Windows, read back as Explorer reads it: its version record (file
# and product version 1.0.0.0, "1.00" in the text entries, the product and internal names) and
# its icon, the 16 and 32 pixel pictures of icons/kobrindale.ico.
#
# windows_program_file.sh <kobrindale.exe> <kobrindale.ico>
set -uo pipefail

program=$1 icon=$2
# shellcheck source=x_checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_checks.sh"
require_tools wrestool:icoutils icotool:icoutils compare:imagemagick

echo "# the version record"
wrestool -x --raw --type=16 "$program" >"$work/version" 2>/dev/null
check "the program file has a version record" test -s "$work/version"
# VS_FIXEDFILEINFO: its signature, its own version, then file and product version, high and low
# words, little-endian: 1.0.0.0 and 1.0.0.0.
fixed=bd04effe00000100000001000000000000000100000000
check "file and product version 1.0.0.0" grep -q "$fixed" <(od -An -v -tx1 "$work/version" | tr -d ' \n')
# The text entries, UTF-16 in the file: each name followed by its value.
iconv -f UTF-16LE -t UTF-8 "$work/version" 2>/dev/null | tr -c '[:print:]' '\n' | grep -v '^$' >"$work/texts"
entry() { grep -A1 -x -F "$1" "$work/texts" | tail -1; }
check "FileVersion \"1.00\"" test "$(entry FileVersion)" = "1.00"
check "ProductVersion \"1.00\"" test "$(entry ProductVersion)" = "1.00"
check "ProductName \"kobrindale\"" test "$(entry ProductName)" = "kobrindale"
check "InternalName \"Kobrindale\"" test "$(entry InternalName)" = "Kobrindale"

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
        test "$(compare -metric AE "$work/ours-$index.png" "$work/source-$index.png" null: 2>&1)" = 0
done

echo "$passed passed, $failed failed"
((failed == 0))
