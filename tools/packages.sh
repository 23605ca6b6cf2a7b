#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# Installs what the Debian dependencies given as arguments need and the machine lacks, with apt,
# through sudo when not root; where neither will do, it names the missing packages and how to
# install them, and fails. Quick when nothing is missing. Everything it says goes to standard
# error, apt's progress included, so that a caller that silences the build still shows minutes of
# installing as they pass.
#
# packages.sh <dependency | list file>...
# A dependency is written as Debian's packages write one, alternatives and versions included
# ("fonts-liberation-sans-narrow | fonts-liberation (<< 1:2)"), and apt decides what satisfies
# it. An argument with a slash is a file of them, one a line, with # comments.
set -euo pipefail
exec >&2

dependencies=()
for argument; do
    if [[ $argument != */* ]]; then
        dependencies+=("$argument")
        continue
    fi
    while read -r line; do
        line=${line%%#*}
        [[ $line =~ [^[:space:]] ]] && dependencies+=("$line")
    done <"$argument"
done

# The packages apt would install to satisfy the dependencies, of those the dependencies name, as
# apt's simulation says without root; where apt cannot decide (it has no package lists yet), the
# first package each dependency names.
missing() {
    local plan word
    if ! plan=$(LANG=C apt-get -s satisfy "${dependencies[@]}" 2>/dev/null); then
        printf '%s\n' "${dependencies[@]%%[ |(]*}" | xargs
        return
    fi
    plan=" $(sed -n 's/^Inst \([^ ]*\) .*/\1/p' <<<"$plan" | xargs) "
    # shellcheck disable=SC2046 # the dependencies' words, split at spaces, bars and brackets
    for word in $(printf '%s\n' "${dependencies[@]}" | tr -s ' |()' '\n'); do
        if [[ $plan == *" $word "* ]]; then echo "$word"; fi
    done | awk '!seen[$0]++' | xargs
}
naming=$(missing)
[[ -n $naming ]] || exit 0

refuse() {
    echo "These packages are missing: $naming"
    echo "Install them as root with: su -c 'apt-get install $naming'"
    exit 1
}
sudo=()
if ((EUID != 0)); then
    # A sudo that asks no password, or asks on a terminal and is given it; one that refuses (the
    # user is not in sudoers, or it needs a password and there is no terminal) does as no sudo.
    command -v sudo >/dev/null || refuse
    sudo -n true 2>/dev/null || { { : </dev/tty; } 2>/dev/null && sudo -v; } || refuse
    sudo=(sudo)
fi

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
# Set-ups started at once (CI's parts) take turns from here, each asking afresh what is missing:
# apt's update gives up at once on the lists' lock another holds. A lock on dpkg's own folder,
# which every such machine has and any user may open; apt's children (a daemon an install starts)
# are not given it.
exec 9</var/lib/dpkg
flock -w 1200 9 || { echo "Another set-up kept /var/lib/dpkg locked for 20 minutes."; exit 1; }
naming=$(missing)
[[ -n $naming ]] || exit 0
lists_lock=/var/lib/apt/lists/lock
if held /var/lib/dpkg/lock-frontend /var/lib/dpkg/lock "$lists_lock"; then
    echo "Another package manager is running; waiting up to 10 minutes for it to finish."
fi
# apt waits for dpkg's locks itself, told how long; its update gives up at once on the package
# lists' lock, which an update running by itself (the daily one) holds.
for ((waited = 0; waited < 600; waited++)); do
    held "$lists_lock" || break
    sleep 1
done
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
"${apt[@]}" update 9<&-
# Named after the update, which may bring a release's new name for a thing; installed by name, so
# that apt keeps them as asked for rather than as another package's dependencies.
naming=$(missing)
echo "Installing $naming"
# shellcheck disable=SC2086 # the names, one word each
"${apt[@]}" install -y --no-install-recommends $naming 9<&-
