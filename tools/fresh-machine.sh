#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
#
# Runs the README's test command as CI runs it, on a fresh Debian machine of the release given:
# a minimal root made by debootstrap, holding a fresh clone of the current commit, entered with a
# clean environment, no display, no session bus and no standard input. Nothing this machine has
# installed or started reaches the run; the X servers the suite starts there keep to displays
# this machine's own servers leave free (tools/x-helpers.sh). Exits with the suite's status.
#
# tools/fresh-machine.sh [trixie | bookworm]   (Debian 13, the default, or 12; as root: it mounts
#                                               /proc, /dev and /sys into the root)
#
# Each release's minimal root is made once and kept, packed, in ~/.cache/kobrindale/fresh-machine
# (or under $XDG_CACHE_HOME); each run unpacks a new copy of it and removes that copy afterwards.
set -euo pipefail

project=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
release=${1:-trixie}
[[ $release =~ ^[a-z]+$ ]] || { echo "usage: fresh-machine.sh [trixie | bookworm]" >&2; exit 2; }
mirror=http://deb.debian.org/debian
cache=${XDG_CACHE_HOME:-$HOME/.cache}/kobrindale/fresh-machine
base=$cache/$release-minbase.tar

((EUID == 0)) || { echo "fresh-machine.sh: run it as root: it mounts /proc, /dev and /sys" >&2; exit 2; }
commit=$(git -C "$project" rev-parse HEAD)
[[ -z $(git -C "$project" status --porcelain --untracked-files=no) ]] ||
    echo "fresh-machine.sh: the work tree has changes that are not committed; testing $commit without them"
"$project/tools/packages.sh" debootstrap git

mkdir -p "$cache"
if [[ ! -s $base ]]; then
    echo "== Making a minimal $release root (debootstrap, once)"
    made=$(mktemp -d "$cache/debootstrap.XXXXXX")
    debootstrap --variant=minbase "$release" "$made" "$mirror" >"$cache/debootstrap-$release.log" 2>&1 ||
        { tail -20 "$cache/debootstrap-$release.log" >&2; rm -rf --one-file-system "$made"; exit 1; }
    tar --numeric-owner -C "$made" -cf "$base.partial" .
    mv "$base.partial" "$base"
    rm -rf --one-file-system "$made"
fi

machine=$(mktemp -d "$cache/machine.XXXXXX")
chmod 755 "$machine" # a root folder as a real machine has it, open to its system users
mounts=()

# Ends every process whose root is the machine's, unmounts what was mounted into it, innermost
# first, and removes it only when nothing is mounted there any more: a mount left behind must
# keep rm from ever reaching this machine's own /dev.
leave() {
    local status=$? pid left
    for signal in TERM KILL; do
        for pid in $(ls /proc | grep -E '^[0-9]+$'); do
            [[ $(readlink "/proc/$pid/root" 2>/dev/null) == "$machine"* ]] && kill -"$signal" "$pid" 2>/dev/null
        done
        sleep 1
    done
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount -R "${mounts[i]}" 2>/dev/null || umount -R -l "${mounts[i]}"
    done
    left=$(awk -v root="$machine" 'index($5, root) == 1 {print $5}' /proc/self/mountinfo)
    if [[ -n $left ]]; then
        echo "fresh-machine.sh: still mounted, $machine is left in place:" >&2
        echo "$left" >&2
    else
        rm -rf --one-file-system "$machine"
    fi
    exit "$status"
}
trap leave EXIT
trap 'exit 130' INT TERM

tar --numeric-owner -C "$machine" -xf "$base"
# The machine reaches Debian's archive as a fresh install does: name service from this machine,
# the release with its updates and security updates.
cp /etc/resolv.conf /etc/hosts "$machine/etc/"
cat >"$machine/etc/apt/sources.list" <<SOURCES
deb $mirror $release main
deb $mirror $release-updates main
deb http://deb.debian.org/debian-security $release-security main
SOURCES

mount -t proc proc "$machine/proc" && mounts+=("$machine/proc")
for shared in dev sys; do
    # Bound in, and kept from passing any mount or unmount back to this machine.
    mount --rbind "/$shared" "$machine/$shared" && mounts+=("$machine/$shared")
    mount --make-rslave "$machine/$shared"
done

git clone --quiet --no-hardlinks "$project" "$machine/root/kobrindale"
git -C "$machine/root/kobrindale" checkout --quiet --detach "$commit"

echo "== ./test.sh in a fresh Debian $(cat "$machine/etc/debian_version") ($release) root, commit ${commit:0:12}"
started=$SECONDS
set +e
chroot "$machine" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 CI=true \
    bash -c 'cd /root/kobrindale && bash test.sh' </dev/null
status=$?
set -e
echo "== The suite ended with status $status after $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"
exit "$status"
