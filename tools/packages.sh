#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# Installs the Debian packages named as arguments that are not installed yet, with apt, through
# sudo when not root; without either it names them and how to install them, and fails. Quick
# when nothing is missing. Everything it says goes to standard error, apt's progress included,
# so that a caller that silences the build still shows minutes of installing as they pass.
#
# packages.sh <package...>
# An argument may be a choice written as Debian's dependencies write one, such as
# "fonts-liberation-sans-narrow | fonts-liberation (<< 1:2)" where a release has a thing under
# one name and the next under another: one installed alternative at an allowed version will do,
# and otherwise the first alternative this release has at an allowed version is installed.
set -euo pipefail
exec >&2

installed() { # installed <package> [<operator> <version>]
    local status
    status=$(dpkg-query -W -f='${Status} ${Version}' "$1" 2>/dev/null) || return 1
    [[ $status == "install ok installed "* ]] || return 1
    [[ -z ${2:-} ]] || dpkg --compare-versions "${status##* }" "$2" "$3"
}

available() { # available <package> [<operator> <version>]: apt's candidate, at an allowed version
    local version
    version=$(apt-cache show --no-all-versions "$1" 2>/dev/null | sed -n 's/^Version: //p')
    [[ -n $version ]] || return 1
    [[ -z ${2:-} ]] || dpkg --compare-versions "${version%%$'\n'*}" "$2" "$3"
}

# The name of an argument's first alternative, each taken as its words (name [operator version]),
# that passes the test, or none.
first() { # first <installed | available> <package, or alternatives>
    local alternative
    local -a alternatives words
    IFS='|' read -ra alternatives <<<"$2"
    for alternative in "${alternatives[@]}"; do
        read -ra words <<<"${alternative//[()]/ }"
        "$1" "${words[@]}" && { echo "${words[0]}"; return 0; }
    done
    return 1
}
satisfied() { first installed "$1" >/dev/null; } # satisfied <package, or alternatives>

# The name apt installs for an argument here: the first alternative this release has at an
# allowed version, or the first alternative when apt knows none of them (no package lists yet).
name() { # name <package, or alternatives>
    local -a words
    first available "$1" || { read -ra words <<<"${1%%|*}" && echo "${words[0]}"; }
}

# Whether another process holds a lock on any of the files, as /proc/locks lists every
# process's fcntl locks (apt's and dpkg's kind) by inode: readable without root, and on the most
# minimal Debian, which has no fuser and no Python.
held() { # held <lock file...>
    local lock inode
    for lock; do
        inode=$(stat -c %i "$lock" 2>/dev/null) || continue
        grep -Eq "^[0-9]+: .* [0-9a-f]+:[0-9a-f]+:$inode " /proc/locks 2>/dev/null && return 0
    done
    return 1
}
dpkg_locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock)
lists_lock=/var/lib/apt/lists/lock

missing=()
for package in "$@"; do
    satisfied "$package" || missing+=("$package")
done
((${#missing[@]})) || exit 0

names() { for package in "${missing[@]}"; do name "$package"; done | awk '!seen[$0]++' | xargs; }

sudo=()
if ((EUID != 0)); then
    if ! command -v sudo >/dev/null; then
        naming=$(names)
        echo "These packages are missing: $naming"
        echo "Install them as root with: su -c 'apt-get install $naming'"
        exit 1
    fi
    sudo=(sudo)
fi

if held "${dpkg_locks[@]}" "$lists_lock"; then
    echo "Another package manager is running; waiting up to 10 minutes for it to finish."
fi
# apt waits for dpkg's locks itself, told how long; its update gives up at once on the package
# lists' lock, which an update running by itself (the daily one) holds.
for ((waited = 0; waited < 600; waited++)); do
    held "$lists_lock" || break
    sleep 1
done
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
"${apt[@]}" update
# Named after the update, which may bring a release's new name for a thing.
installing=$(names)
echo "Installing $installing"
# shellcheck disable=SC2086 # the names, one word each
"${apt[@]}" install -y --no-install-recommends $installing
