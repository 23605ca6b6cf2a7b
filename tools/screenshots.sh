#!/usr/bin/env bash
# Renders both windows of the built program under Xvfb with a window manager and writes
# docs/main-window.png and docs/about-window.png (with a scale factor as $1: docs/*@<scale>x.png).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
scale=${1:-1}
suffix=$([[ $scale == 1 ]] && echo "" || echo "@${scale}x")
program="$root/build/app/kobrindale"

"$root/tools/setup.sh" xvfb xauth openbox xdotool x11-utils imagemagick

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 2560x1600x24 -nolisten tcp &
xvfb=$!
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox &
sleep 1

QT_SCALE_FACTOR=$scale "$program" &
main=$(xdotool search --sync --onlyvisible --name '^Kobrindale HTML Code Generator v1.0$' | head -1)

# The window with its frame, as the window manager draws it.
shoot() {
    local window=$1 file=$2
    local frame
    frame=$(xwininfo -id "$window" -frame | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        /Width/{w=$2} /Height/{h=$2} END{print x, y, w, h}')
    read -r x y w h <<<"$frame"
    # xwininfo -frame gives the client's origin; the frame lies around it.
    local extents
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    read -r left right top bottom <<<"${extents:-0 0 0 0}"
    import -window root -crop "$((w + left + right))x$((h + top + bottom))+$((x - left))+$((y - top))" "$file"
}

sleep 0.5
shoot "$main" "$root/docs/main-window$suffix.png"

xdotool windowactivate --sync "$main"
xdotool key --window "$main" --clearmodifiers shift+Tab # focus About
xdotool key --window "$main" space
about=$(xdotool search --sync --onlyvisible --name '^About Kobrindale HTML Code Generator  v1.0$' | head -1)
sleep 0.5
shoot "$about" "$root/docs/about-window$suffix.png"
echo "wrote docs/main-window$suffix.png and docs/about-window$suffix.png"
