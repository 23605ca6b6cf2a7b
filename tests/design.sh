# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# The windows as designed and the worked prefab, read from the tables the window tests read too
# (design.tsv, worked_prefab.tsv). Sourced, not run, after setting `design_table` to the design
# table the build filled in.

worked_prefab_table=$(dirname "${BASH_SOURCE[0]}")/worked_prefab.tsv

designed() { # designed <window> [control]: the row's cells, tab-separated, from "kind" on
    awk -F'\t' -v window="$1" -v control="${2:-$1}" \
        '!/^#/ && $1 == window && $2 == control {print $3 "\t" $4 "\t" $5 "\t" $6 "\t" $7 "\t" $8 "\t" $9; found = 1}
         END {exit !found}' "$design_table" ||
        { echo "the design table has no ${2:-$1} in $1" >&2; return 1; }
}
text_of() { designed "$1" "${2:-$1}" | cut -f7; } # text_of <window> [control]: its text, or title
pixels() { echo $((($1 + 7) / 15)); } # twips to pixels at 96 dots per inch, to the nearest
place_of() { # place_of <window>: its client area on the screen, "x,y widthxheight" in pixels
    local left top width height
    IFS=$'\t' read -r _ left top width height _ <<<"$(designed "$1")"
    echo "$(pixels "$left"),$(pixels "$top") $(pixels "$width")x$(pixels "$height")"
}
centre_of() { # centre_of <window> <control>: "x y", its centre within the client area, in pixels
    local left top width height
    IFS=$'\t' read -r _ left top width height _ <<<"$(designed "$1" "$2")"
    echo "$(pixels $((left + width / 2))) $(pixels $((top + height / 2)))"
}
box_of() { # box_of <window> <control>: "x y width height" within the client area, in pixels
    local left top width height
    IFS=$'\t' read -r _ left top width height _ <<<"$(designed "$1" "$2")"
    echo "$(pixels "$left") $(pixels "$top") $(pixels "$width") $(pixels "$height")"
}
controls_of() { # controls_of <window> [kind]: its controls' names, in the table's order
    awk -F'\t' -v window="$1" -v kind="${2:-}" \
        '!/^#/ && $1 == window && $2 != window && (kind == "" || $3 == kind) {print $2}' "$design_table"
}
worked_prefab() { # the worked prefab's texts, one a line, in the order Tab visits the fields
    awk -F'\t' '!/^#/ && NF {print $2}' "$worked_prefab_table"
}

main_title=$(text_of Form1)
about_title=$(text_of frmAbout)
main_place=$(place_of Form1)
about_place=$(place_of frmAbout)
