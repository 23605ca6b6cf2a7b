# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# Commands run side by side, each with its output kept in a file of its own and said whole once
# it has ended, in the order they were started, under its title and with the time it took: a log
# of several commands at once reads as one command after another. Sourced, not run.
#
#   at_once <title> <command...>   starts the command, with no standard input
#   in_order                       waits for each in turn and says it; fails if any failed

at_once_folder=
at_once_titles=()
at_once_pids=()

took() { echo "$(($1 / 60)) min $(($1 % 60)) s"; } # took <seconds>

at_once() {
    [[ -n $at_once_folder ]] || at_once_folder=$(mktemp -d "${TMPDIR:-/tmp}/at-once.XXXXXX")
    local file=$at_once_folder/${#at_once_pids[@]}
    (
        started=$SECONDS
        "${@:2}" && status=0 || status=$?
        echo "$status $((SECONDS - started))" >"$file.ended"
        exit "$status"
    ) >"$file" 2>&1 </dev/null &
    at_once_pids+=($!)
    at_once_titles+=("$1")
}

in_order() {
    local i status=0 ended seconds
    for i in "${!at_once_pids[@]}"; do
        wait "${at_once_pids[i]}" || true
        echo "== ${at_once_titles[i]}"
        cat "$at_once_folder/$i"
        read -r ended seconds <"$at_once_folder/$i.ended" 2>/dev/null || ended=killed seconds=0
        if [[ $ended == 0 ]]; then
            echo "== ${at_once_titles[i]} took $(took "$seconds")"
        else
            echo "== ${at_once_titles[i]} failed (status $ended) after $(took "$seconds")"
            status=1
        fi
    done
    rm -rf "$at_once_folder"
    at_once_folder= at_once_titles=() at_once_pids=()
    return "$status"
}
