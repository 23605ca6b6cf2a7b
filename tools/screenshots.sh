#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# Renders both windows of the built program under Xvfb with a window manager and writes
# docs/main-window-debian<N>.png and docs/about-window-debian<N>.png, N the Debian release it
# runs on. With a window manager other than openbox the files are named docs/*-<wm>-debian<N>.png;
# with a colour scheme other than the toolkit's light one, docs/*-<scheme>-debian<N>.png; with a
# scale factor, docs/*-debian<N>@<scale>x.png:
#   dark            qt6ct's "darker" scheme with the Fusion style
#   adwaita-dark    GTK's Adwaita:dark, through Qt's GTK platform theme
#   high-contrast   white on black, through qt6ct
#
# With --windows, the program built for Windows (tools/windows.sh), under Wine, in
# docs/*-wine-debian<N>.png.
#
# screenshots.sh [--windows] [scale] [openbox|xfwm4|metacity|kwin] [light|dark|adwaita-dark|high-contrast]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
windows=
[[ ${1:-} == --windows ]] && { windows=--windows; shift; }
scale=${1:-1}
wm=${2:-openbox}
scheme=${3:-light}

if [[ ${KOBRINDALE_IN_X_SESSION:-} != 1 ]]; then
    "$root/tools/setup.sh" xvfb xauth dbus openbox xfwm4 metacity kwin-x11 xdotool x11-utils \
        imagemagick qt6ct qt6-gtk-platformtheme >/dev/null
    KOBRINDALE_IN_X_SESSION=1 exec "$root/tools/x-session.sh" --wm "$wm" --screen 2560x1600x24 \
        -- "${BASH_SOURCE[0]}" $windows "$scale" "$wm" "$scheme"
fi

# The scheme, set up as a desktop would, in the session's own configuration folder.
qt6ct_scheme() { # qt6ct_scheme <colour scheme file>: qt6ct with that scheme and the Fusion style
    mkdir -p "$XDG_CONFIG_HOME/qt6ct"
    printf '[Appearance]\ncolor_scheme_path=%s\ncustom_palette=true\nstyle=Fusion\n' "$1" \
        >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf"
    export QT_QPA_PLATFORMTHEME=qt6ct
}
case $scheme in
light) ;;
dark) qt6ct_scheme /usr/share/qt6ct/colors/darker.conf ;;
adwaita-dark) export QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark ;;
high-contrast)
    # White on black, role by role as qt6ct lists them: window text, button, light, midlight,
    # dark, mid, text, bright text, button text, base, window, shadow, highlight, highlighted
    # text, link, visited link, alternate base, no role, tool tip base and text, placeholder.
    colours="#ffffff, #000000, #ffffff, #808080, #808080, #808080, #ffffff, #ffffff, #ffffff,"
    colours+=" #000000, #000000, #ffffff, #ffff00, #000000, #ffff00, #00ffff, #202020, #000000,"
    colours+=" #000000, #ffffff, #c0c0c0"
    printf '[ColorScheme]\nactive_colors=%s\ndisabled_colors=%s\ninactive_colors=%s\n' \
        "$colours" "$colours" "$colours" >"$XDG_CONFIG_HOME/high-contrast.conf"
    qt6ct_scheme "$XDG_CONFIG_HOME/high-contrast.conf" ;;
*) echo "screenshots.sh: unknown colour scheme $scheme" >&2; exit 2 ;;
esac

# shellcheck source=x-helpers.sh
source "$root/tools/x-helpers.sh"
suffix=$([[ $wm == openbox ]] || echo "-$wm")$([[ $scheme == light ]] || echo "-$scheme")
suffix+=$([[ -z $windows ]] || echo "-wine")
suffix+=-debian$(cut -d. -f1 /etc/debian_version)$([[ $scale == 1 ]] || echo "@${scale}x")
program=("$root/build/app/kobrindale")
if [[ -n $windows ]]; then
    program=(wine "$root/build-windows/deploy/kobrindale.exe")
    # shellcheck source=wine-env.sh
    source "$root/tools/wine-env.sh" "$root/build-windows"
fi
QT_SCALE_FACTOR=$scale "${program[@]}" &
trap 'kill $! 2>/dev/null' EXIT

# The program's shown windows.
program_windows() { timeout "$1" xdotool search --sync --onlyvisible --classname "$program_class" 2>/dev/null; }

# The window with its frame, as the window manager draws it, once it has stopped changing.
shoot() {
    local window=$1 file=$2 x y w h left right top bottom extents
    settled "$window" 5
    read -r x y w h <<<"$(geometry "$window" | tr ',x' '  ')"
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,)
    read -r left right top bottom <<<"${extents:-0 0 0 0}"
    import -window root -crop "$((w + left + right))x$((h + top + bottom))+$((x - left))+$((y - top))" "$file"
}

main=$(program_windows 60 | head -1)
[[ -n $main ]] || { echo "screenshots.sh: no window of the program appeared within 60 s" >&2; exit 1; }
shoot "$main" "$root/docs/main-window$suffix.png"

bounded 5 xdotool windowactivate --sync "$main"
xdotool key --window "$main" --clearmodifiers shift+Tab # focus About
xdotool key --window "$main" Return
about_appeared() { about=$(program_windows 1 | grep -v -x "$main" | head -1); [[ -n $about ]]; }
until_true 20 about_appeared ||
    { echo "screenshots.sh: the About window did not appear within 20 s" >&2; exit 1; }
shoot "$about" "$root/docs/about-window$suffix.png"
echo "wrote docs/main-window$suffix.png and docs/about-window$suffix.png"
