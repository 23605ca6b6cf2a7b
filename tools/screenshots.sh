#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# Renders both windows of the built program under Xvfb with a window manager and writes
# docs/main-window.png and docs/about-window.png. With a scale factor the files are named
# docs/*@<scale>x.png; with a window manager other than openbox, docs/*-<wm>.png.
#
# screenshots.sh [scale] [openbox|xfwm4|metacity]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
scale=${1:-1}
wm=${2:-openbox}

if [[ ${KOBRINDALE_IN_X_SESSION:-} != 1 ]]; then
    "$root/tools/setup.sh" xvfb xauth openbox xfwm4 metacity xdotool x11-utils imagemagick >/dev/null
    KOBRINDALE_IN_X_SESSION=1 exec "$root/tools/x-session.sh" --wm "$wm" --screen 2560x1600x24 \
        -- "${BASH_SOURCE[0]}" "$scale" "$wm"
fi

suffix=$([[ $wm == openbox ]] && echo "" || echo "-$wm")$([[ $scale == 1 ]] && echo "" || echo "@${scale}x")
QT_SCALE_FACTOR=$scale "$root/build/app/kobrindale" &
trap 'kill $! 2>/dev/null || true' EXIT
main=$(xdotool search --sync --onlyvisible --name '^Kobrindale HTML Code Generator v1.0$' | head -1)

# The window with its frame, as the window manager draws it.
shoot() {
    local window=$1 file=$2 x y w h left right top bottom extents
    read -r x y w h <<<"$(xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$4}
        /Absolute upper-left Y/{y=$4} /  Width/{w=$2} /  Height/{h=$2} END{print x, y, w, h}')"
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,)
    read -r left right top bottom <<<"${extents:-0 0 0 0}"
    import -window root -crop "$((w + left + right))x$((h + top + bottom))+$((x - left))+$((y - top))" "$file"
}

sleep 0.5
shoot "$main" "$root/docs/main-window$suffix.png"

xdotool windowactivate --sync "$main"
xdotool key --window "$main" --clearmodifiers shift+Tab # focus About
xdotool key --window "$main" Return
about=$(xdotool search --sync --onlyvisible --name '^About Kobrindale HTML Code Generator  v1.0$' | head -1)
sleep 0.5
shoot "$about" "$root/docs/about-window$suffix.png"
echo "wrote docs/main-window$suffix.png and docs/about-window$suffix.png"
