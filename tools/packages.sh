#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# Installs the Debian packages named as arguments that are not installed yet, with apt, through
# sudo when not root. Quick when nothing is missing.
#
# packages.sh <package...>
# An argument may be a choice written as Debian's dependencies write one, such as
# "fonts-liberation-sans-narrow | fonts-liberation (<< 1:2)" where a release has a thing under
# one name and the next under another: one installed alternative at an allowed version will do,
# and otherwise apt installs the first that this release has.
set -euo pipefail

installed() { # installed <package> [<operator> <version>]
    local status
    status=$(dpkg-query -W -f='${Status} ${Version}' "$1" 2>/dev/null) || return 1
    [[ $status == "install ok installed "* ]] || return 1
    [[ -z ${2:-} ]] || dpkg --compare-versions "${status##* }" "$2" "$3"
}

satisfied() { # satisfied <package, or alternatives>
    local alternative
    local -a alternatives
    IFS='|' read -ra alternatives <<<"$1"
    for alternative in "${alternatives[@]}"; do
        # shellcheck disable=SC2046 # "name (op version)" into its words
        installed $(tr '()' '  ' <<<"$alternative") && return 0
    done
    return 1
}

missing=()
for package in "$@"; do
    satisfied "$package" || missing+=("$package")
done
((${#missing[@]})) || exit 0

echo "Installing ${missing[*]}"
sudo=()
((EUID == 0)) || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get satisfy -y -qq --no-install-recommends "${missing[@]}" >/dev/null
