#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
#
# A fresh Debian machine of the release given, for running the README's test command as a person
# runs it there: a minimal root made by debootstrap from the Debian archive this machine's apt
# sources name, holding a fresh clone of the current commit, entered in mount and PID namespaces
# of its own, so that whatever was mounted or started there ends with the run. Inside,
# tests/fresh_machine.sh checks the set-up's words as an ordinary user with sudo installs what the
# command needs, and then has the command run. Exits with its status.
#
# tools/fresh-machine.sh [--as person | --as root]... [trixie | bookworm | forky] [command [dependencies]]
#   Debian 13 (the default), 12 or testing; the command run in the clone instead of ./test.sh, and
#   what the set-up installs for it beyond the build, as tools/setup.sh takes it, instead of
#   tools/test-packages; who runs it: person, the user with sudo (the default), or root, on the
#   machine with sudo removed. Given both, the two run at once, each on a copy of the machine as
#   set up, and what each said follows in that order. As root: it mounts /proc, /dev and /sys
#   into the root.
#
# Each release's minimal root is made once and kept, packed, in ~/.cache/kobrindale/fresh-machine
# (or under $XDG_CACHE_HOME), beside the packages its machines have downloaded; each run unpacks
# a new copy of it and removes that copy afterwards. Runs at once share both: the root is made by
# one while the others wait, and each machine gets its own links to the packages, so that no two
# apts lock the same folder.
set -euo pipefail

project=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
usage="usage: fresh-machine.sh [--as person | --as root]... [trixie | bookworm | forky] [command [dependencies]]"
walkers=()
while [[ ${1:-} == --as ]]; do
    [[ ${2:-} =~ ^(person|root)$ && " ${walkers[*]} " != *" $2 "* ]] || { echo "$usage" >&2; exit 2; }
    walkers+=("$2")
    shift 2
done
((${#walkers[@]})) || walkers=(person)
release=${1:-trixie}
command=${2:-./test.sh}
dependencies=${3:-tools/test-packages}
[[ $release =~ ^[a-z]+$ ]] || { echo "$usage" >&2; exit 2; }
cache=${XDG_CACHE_HOME:-$HOME/.cache}/kobrindale/fresh-machine
base=$cache/$release-minbase.tar

((EUID == 0)) || { echo "fresh-machine.sh: run it as root: it mounts /proc, /dev and /sys" >&2; exit 2; }
"$project/tools/packages.sh" git debootstrap debian-archive-keyring
commit=$(git -C "$project" rev-parse HEAD)
[[ -z $(git -C "$project" status --porcelain --untracked-files=no) ]] ||
    echo "fresh-machine.sh: the work tree has changes that are not committed; testing $commit without them"

# The archive as this machine's sources name it, its suites renamed for the release asked for, and
# the proxy its apt is told of.
archive=$("$project/tools/debian-archive.sh")
read -r mirror machine_release <<<"$archive"
eval "$(apt-config shell proxy Acquire::http::Proxy)"
[[ -z ${proxy:-} ]] || export http_proxy=$proxy

packages=$cache/$release-packages
mkdir -p "$packages"
# One run makes the root while any other waits for it, up to an hour.
exec 9>>"$cache/$release.lock"
flock -w 3600 9 || { echo "fresh-machine.sh: another run kept $cache/$release.lock for an hour" >&2; exit 1; }
if [[ ! -s $base ]]; then
    echo "== Making a minimal $release root (debootstrap, once)"
    made=$(mktemp -d "$cache/debootstrap.XXXXXX")
    # A debootstrap older than the release makes testing as it makes unstable.
    script=/usr/share/debootstrap/scripts/$release
    [[ -e $script ]] || script=/usr/share/debootstrap/scripts/sid
    debootstrap --variant=minbase "$release" "$made" "$mirror" "$script" \
        >"$cache/debootstrap-$release.log" 2>&1 ||
        { tail -20 "$cache/debootstrap-$release.log" >&2; rm -rf --one-file-system "$made"; exit 1; }
    tar --numeric-owner -C "$made" -cf "$base.partial" .
    mv "$base.partial" "$base"
    rm -rf --one-file-system "$made"
fi
exec 9>&-

# Nothing is ever mounted here outside the namespaces below: removing the copy cannot reach this
# machine's own /dev.
machine=$(mktemp -d "$cache/machine.XXXXXX")
trap 'rm -rf --one-file-system "$machine"' EXIT
mkdir "$machine/root"
tar --numeric-owner -C "$machine/root" -xf "$base"
chmod 755 "$machine/root" # a root folder as a real machine has it, open to its users and apt's
# The machine reaches the archive as a fresh install does: name service from this machine, the
# release with its updates and security updates.
cp /etc/resolv.conf /etc/hosts "$machine/root/etc/"
awk -v from="$machine_release" -v to="$release" '{ sub("^" from, to, $2); print "deb", $1, $2, "main" }' \
    <<<"$archive" >"$machine/root/etc/apt/sources.list"
[[ -z ${proxy:-} ]] ||
    echo "Acquire::http::Proxy \"$proxy\";" >"$machine/root/etc/apt/apt.conf.d/99proxy"
# Testing's Release file says it is valid for a week, and a kept mirror may keep it longer.
[[ $release != forky ]] ||
    echo 'Acquire::Check-Valid-Until "false";' >"$machine/root/etc/apt/apt.conf.d/99kept-mirror"
git clone --quiet --no-hardlinks "$project" "$machine/root/root/kobrindale"
git -C "$machine/root/root/kobrindale" checkout --quiet --detach "$commit"
# The packages the release's machines downloaded before are downloaded no more: linked into the
# machine's own folder for them, and those it downloads linked back after its set-up.
archives=$machine/root/var/cache/apt/archives
packages_in() { find "$1" -maxdepth 1 -name '*.deb' -printf '%f\n' | sort; } # packages_in <folder>
link_new() { # link_new <from> <to>: links in the second folder to the packages only the first has
    comm -23 <(packages_in "$1") <(packages_in "$2") | (cd "$1" && xargs -r -d '\n' ln -t "$2")
}
link_new "$packages" "$archives"

# in_machine <folder> <lower root, or ""> <fresh_machine.sh's arguments...>: in the machine whose
# root is <folder>/root, or, given a lower root, an overlay on that one with its changes kept in
# <folder>/changes.
in_machine() {
    unshare --mount --pid --fork --kill-child -- bash -c 'set -e
        root=$1/root
        [[ -z $2 ]] ||
            mount -t overlay overlay -o "lowerdir=$2,upperdir=$1/changes,workdir=$1/work" "$root"
        mount -t proc proc "$root/proc"
        mount --rbind /dev "$root/dev"
        mount --rbind /sys "$root/sys"
        exec chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 \
            PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
            bash /root/kobrindale/tests/fresh_machine.sh "${@:3}" </dev/null' - "$@"
}

echo "== A fresh Debian $(cat "$machine/root/etc/debian_version") ($release) machine, commit ${commit:0:12}"
in_machine "$machine" "" set-up "$dependencies" || exit
# Another run may link the same package at the same moment.
link_new "$archives" "$packages" 2>/dev/null || true

if ((${#walkers[@]} == 1)); then
    in_machine "$machine" "" walk "${walkers[0]}" "$command"
    exit
fi
# Each walker on a machine of its own, as set up: an overlay on the one above, or where this
# machine's file system cannot carry one, a copy.
# shellcheck source=at-once.sh
source "$project/tools/at-once.sh"
for walker in "${walkers[@]}"; do
    copy=$machine/$walker lower=$machine/root
    mkdir -p "$copy/root" "$copy/changes" "$copy/work"
    if ! unshare --mount -- mount -t overlay overlay \
        -o "lowerdir=$lower,upperdir=$copy/changes,workdir=$copy/work" "$copy/root" 2>/dev/null; then
        lower=
        cp -a --reflink=auto "$machine/root/." "$copy/root"
    fi
    at_once "As $walker" in_machine "$copy" "$lower" walk "$walker" "$command"
done
in_order
