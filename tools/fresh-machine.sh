#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
#
# A fresh Debian machine of the release given, for running the README's test command as a person
# runs it there: a minimal root made by debootstrap from the Debian archive this machine's apt
# sources name, holding a fresh clone of the current commit, entered in mount and PID namespaces
# of its own, so that whatever was mounted or started there ends with the run. Inside,
# tests/fresh_machine.sh checks the set-up's words and has an ordinary user with sudo run the
# command. Exits with its status.
#
# tools/fresh-machine.sh [trixie | bookworm | forky] [command]
#   Debian 13 (the default), 12 or testing; the command the user runs in the clone instead of
#   ./test.sh. As root: it mounts /proc, /dev and /sys into the root.
#
# Each release's minimal root is made once and kept, packed, in ~/.cache/kobrindale/fresh-machine
# (or under $XDG_CACHE_HOME), beside the packages its machines have downloaded; each run unpacks
# a new copy of it and removes that copy afterwards.
set -euo pipefail

project=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
release=${1:-trixie}
command=${2:-./test.sh}
[[ $release =~ ^[a-z]+$ ]] ||
    { echo "usage: fresh-machine.sh [trixie | bookworm | forky] [command]" >&2; exit 2; }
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

mkdir -p "$cache/$release-packages/partial"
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

# Nothing is ever mounted here outside the namespaces below: removing the copy cannot reach this
# machine's own /dev.
machine=$(mktemp -d "$cache/machine.XXXXXX")
trap 'rm -rf --one-file-system "$machine"' EXIT
tar --numeric-owner -C "$machine" -xf "$base"
chmod 755 "$machine" # a root folder as a real machine has it, open to its users and apt's
# The machine reaches the archive as a fresh install does: name service from this machine, the
# release with its updates and security updates.
cp /etc/resolv.conf /etc/hosts "$machine/etc/"
awk -v from="$machine_release" -v to="$release" '{ sub("^" from, to, $2); print "deb", $1, $2, "main" }' \
    <<<"$archive" >"$machine/etc/apt/sources.list"
[[ -z ${proxy:-} ]] ||
    echo "Acquire::http::Proxy \"$proxy\";" >"$machine/etc/apt/apt.conf.d/99proxy"
# Testing's Release file says it is valid for a week, and a kept mirror may keep it longer.
[[ $release != forky ]] ||
    echo 'Acquire::Check-Valid-Until "false";' >"$machine/etc/apt/apt.conf.d/99kept-mirror"
git clone --quiet --no-hardlinks "$project" "$machine/root/kobrindale"
git -C "$machine/root/kobrindale" checkout --quiet --detach "$commit"

echo "== A fresh Debian $(cat "$machine/etc/debian_version") ($release) machine, commit ${commit:0:12}"
# The packages the release's machines downloaded before are downloaded no more.
unshare --mount --pid --fork --kill-child -- bash -c 'set -e
    mount -t proc proc "$1/proc"
    mount --rbind /dev "$1/dev"
    mount --rbind /sys "$1/sys"
    mount --bind "$2" "$1/var/cache/apt/archives"
    exec chroot "$1" /usr/bin/env -i HOME=/root LANG=C.UTF-8 \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        bash /root/kobrindale/tests/fresh_machine.sh "$3" </dev/null' \
    - "$machine" "$cache/$release-packages" "$command"
