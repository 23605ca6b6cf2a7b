#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# Renders the application icon's SVG sources into the PNG sizes, the sizes the windows carry as
# bare pixels (windows/app_icon.cpp), the Windows .ico and the macOS .icns that are checked in
# under icons/. Run it after changing either SVG.
set -euo pipefail

icons=$(cd "$(dirname "${BASH_SOURCE[0]}")/../icons" && pwd)
"$(dirname "${BASH_SOURCE[0]}")/setup.sh" librsvg2-bin imagemagick icnsutils >/dev/null

rsvg-convert -w 16 -h 16 "$icons/kobrindale-16.svg" -o "$icons/kobrindale-16.png"
for size in 24 32 48 64 128 256 512; do
    rsvg-convert -w "$size" -h "$size" "$icons/kobrindale.svg" -o "$icons/kobrindale-$size.png"
done

for size in 16 24 32 48 64; do
    convert "$icons/kobrindale-$size.png" -depth 8 "RGBA:$icons/kobrindale-$size.rgba"
done
convert "$icons"/kobrindale-{16,24,32,48,256}.png "$icons/kobrindale.ico"
png2icns "$icons/kobrindale.icns" "$icons"/kobrindale-{16,32,128,256,512}.png >/dev/null
