# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# Where the program's windows stand on the screen: the screen's area, a window's frame, and
# whether a window and its controls are on the screen as far as its size allows. Sourced, not
# run, after checks.sh, design.sh and drive.sh.

# The area the windows must stand on: the whole X screen unless a script sets it to one monitor.
read_screen() { # sets screen_left, screen_top, screen_width and screen_height to the X screen
    screen_left=0 screen_top=0
    read -r screen_width screen_height < <(xwininfo -root | awk '/  Width/{w=$2} /  Height/{h=$2} END{print w, h}')
}

# frame_of <window>: "left top right bottom" of the window with the window manager's frame.
frame_of() {
    local x y w h left right top bottom
    read -r x y w h <<<"$(geometry "$1" | tr ',x' '  ')"
    read -r left right top bottom <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,)"
    echo "$((x - ${left:-0})) $((y - ${top:-0})) $((x + w - 1 + ${right:-0})) $((y + h - 1 + ${bottom:-0}))"
}
# stands_reachable <window> <place> [<other>]: on the screen as far as its size allows, moved from
# `place` ("x,y widthxheight") only as far as it had to be, its size kept; a window that had to
# move may stand just below the other window's title bar instead, keeping clear of it
stands_reachable() {
    local left top right bottom width height below=none
    local far_right=$((screen_left + screen_width - 1)) far_bottom=$((screen_top + screen_height - 1))
    read -r left top right bottom <<<"$(frame_of "$1")"
    [[ -n ${3:-} ]] && below=$(geometry "$3" | cut -d, -f2 | cut -d' ' -f1) # the other's client area
    width=$((right - left + 1)) height=$((bottom - top + 1))
    [[ $(geometry "$1" | cut -d' ' -f2) == "${2#* }" ]] || { echo "# size changed"; return 1; }
    if ((width <= screen_width)); then
        ((left >= screen_left && right <= far_right)) || { echo "# frame from x $left to $right"; return 1; }
    else
        ((left == screen_left)) || { echo "# frame's left edge at $left"; return 1; }
    fi
    if ((height <= screen_height)); then
        ((top >= screen_top && bottom <= far_bottom)) || { echo "# frame from y $top to $bottom"; return 1; }
    else
        ((top == screen_top)) || [[ $top == "$below" ]] || { echo "# frame's top edge at $top"; return 1; }
    fi
    [[ $(geometry "$1") == "$2" || $top == "$below" ]] ||
        ((right == far_right || bottom == far_bottom || left == screen_left || top == screen_top)) ||
        { echo "# moved further than it had to: frame $left,$top to $right,$bottom"; return 1; }
}
# on_screen <control> [<window> <its name in the design table>]: the control, of the main window
# unless another is named, lies wholly on the screen, as far as it lies within its window (the
# design lets the main window's last label run 3 px past its bottom edge)
on_screen() {
    local x y w h cx cy cw ch
    read -r x y w h <<<"$(geometry "${2:-$main}" | tr ',x' '  ')"
    read -r cx cy cw ch <<<"$(box_of "${3:-Form1}" "$1")"
    ((cw = cx + cw > w ? w - cx : cw, ch = cy + ch > h ? h - cy : ch))
    ((x + cx >= screen_left && y + cy >= screen_top &&
        x + cx + cw <= screen_left + screen_width && y + cy + ch <= screen_top + screen_height))
}

# type_where_it_fits <mark>: a click on each field of the main window that lies on the screen, and
# "<mark>-<field>." typed over its text; `typed` holds the fields it reached
type_where_it_fits() {
    local field
    typed=()
    for field in $(controls_of Form1 QLineEdit); do
        on_screen "$field" || { echo "# $field is off the screen"; continue; }
        click_control "$field"
        xdotool key ctrl+a
        xdotool type --delay 5 "$1-$field."
        typed+=("$field")
    done
}
