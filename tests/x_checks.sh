# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# What the scripts that drive the real program share: one result line per check, the X helpers,
# and the program's fixed values as the scripts check them, each stated once. Sourced, not run.

# shellcheck source=../tools/x-helpers.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tools/x-helpers.sh"

passed=0 failed=0
check() { # check <what> <command...>: one result line per check
    local what=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
        echo "ok - $what"
    else
        failed=$((failed + 1))
        echo "not ok - $what"
    fi
}

version_text=v1.0
main_title="Kobrindale HTML Code Generator $version_text"
about_title="About Kobrindale HTML Code Generator  $version_text"
# Client areas on the screen, as geometry prints them: twips / 15.
main_place="318,139 353x542"  # 4770, 2085, 5295 x 8130 twips
about_place="156,129 382x237" # 2340, 1935, 5730 x 3555 twips

# The worked prefab, field by field in the order Tab visits the fields: Text1, Text2, Text9,
# Text3, Text5, Text6, Text7, Text4, Text8, Text10 to Text14. Its entry is data/worked_entry.html.
worked_prefab=("Jo" "" "4/4/99" "crate" "200" "150" "crate" "12" "A wooden crate." "6" "36" "0"
    ".map" "None")
