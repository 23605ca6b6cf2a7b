#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# Renders both windows of the built program under Xvfb with a window manager and writes
# docs/main-window.png and docs/about-window.png. With a scale factor the files are named
# docs/*@<scale>x.png; with a window manager other than openbox, docs/*-<wm>.png.
#
# screenshots.sh [scale] [openbox|xfwm4|metacity|kwin]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
scale=${1:-1}
wm=${2:-openbox}

if [[ ${KOBRINDALE_IN_X_SESSION:-} != 1 ]]; then
    "$root/tools/setup.sh" xvfb xauth dbus openbox xfwm4 metacity kwin-x11 xdotool x11-utils \
        imagemagick >/dev/null
    KOBRINDALE_IN_X_SESSION=1 exec "$root/tools/x-session.sh" --wm "$wm" --screen 2560x1600x24 \
        -- "${BASH_SOURCE[0]}" "$scale" "$wm"
fi

# shellcheck source=../tests/x_checks.sh
source "$root/tests/x_checks.sh"
suffix=$([[ $wm == openbox ]] && echo "" || echo "-$wm")$([[ $scale == 1 ]] && echo "" || echo "@${scale}x")
QT_SCALE_FACTOR=$scale "$root/build/app/kobrindale" &
trap 'kill $! 2>/dev/null || true' EXIT

# The window with its frame, as the window manager draws it, once it has stopped changing.
shoot() {
    local window=$1 file=$2 x y w h left right top bottom extents
    settled "$window" 5
    read -r x y w h <<<"$(geometry "$window" | tr ',x' '  ')"
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,)
    read -r left right top bottom <<<"${extents:-0 0 0 0}"
    import -window root -crop "$((w + left + right))x$((h + top + bottom))+$((x - left))+$((y - top))" "$file"
}

main=$(find_x_window "$main_title" 10)
[[ -n $main ]] || { echo "screenshots.sh: the main window did not appear within 10 s" >&2; exit 1; }
shoot "$main" "$root/docs/main-window$suffix.png"

bounded 5 xdotool windowactivate --sync "$main"
xdotool key --window "$main" --clearmodifiers shift+Tab # focus About
xdotool key --window "$main" Return
about=$(find_x_window "$about_title" 5)
[[ -n $about ]] || { echo "screenshots.sh: the About window did not appear within 5 s" >&2; exit 1; }
shoot "$about" "$root/docs/about-window$suffix.png"
echo "wrote docs/main-window$suffix.png and docs/about-window$suffix.png"
