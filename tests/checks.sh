# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# The harness every test script runs its checks in: one result line per check, a count at the
# end, the tools it needs, and a folder of its own with the programs it started, gone when it
# ends. Sourced, not run.

require_tools() { # require_tools <command:Debian package>...: stops, naming what is missing
    local tool
    for tool in "$@"; do
        command -v "${tool%%:*}" >/dev/null ||
            { echo "missing ${tool%%:*}: install the Debian package ${tool#*:}"; exit 1; }
    done
}

# A folder of the script's own, and the programs it started (`pids`), gone when it ends; with
# KOBRINDALE_KEEP_SESSION=1 the folder (what the program printed, what was copied) is kept, and
# the script says where.
work=$(mktemp -d "${TMPDIR:-/tmp}/checks.XXXXXX")
pids=()
end_script() {
    ((${#pids[@]})) && kill "${pids[@]}" 2>/dev/null
    wait 2>/dev/null
    if [[ ${KOBRINDALE_KEEP_SESSION:-} == 1 ]]; then
        echo "# kept the script's folder: $work"
    else
        rm -rf "$work"
    fi
}
trap end_script EXIT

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

finish() { # the count, and the script's status: failed when any check failed
    echo "$passed passed, $failed failed"
    ((failed == 0))
}

show_difference() { # show_difference <expected> <actual>: where the two part, as od shows them
    cmp -s "$1" "$2" 2>/dev/null && return
    diff <(od -c "$1") <(od -c "$2" 2>/dev/null) | head -20 | sed 's/^/# /'
    return 0
}
