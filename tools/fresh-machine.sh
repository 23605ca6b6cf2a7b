#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
#
# Runs the README's test command as a person runs it on a fresh Debian machine of the release
# given: a minimal root made by debootstrap, where an ordinary user with sudo holds a fresh clone
# of the current commit, entered with a clean environment, no display, no session bus and no
# standard input. First, with the network, that user's set-up installs what ./test.sh needs (while
# another package manager holds the lock, so that it has to wait), and a user without sudo is
# told what to install; then ./test.sh runs in a network namespace of its own, where the X
# servers it starts meet no other, and where it reaches no archive: its set-up must find nothing
# missing. Exits with the suite's status, or 1 when a check on the way failed.
#
# tools/fresh-machine.sh [trixie | bookworm | forky] [command]
#   Debian 13 (the default), 12 or testing; the command the user runs in the clone instead of
#   ./test.sh. As root: it mounts /proc, /dev and /sys into the root.
#
# Each release's minimal root is made once and kept, packed, in ~/.cache/kobrindale/fresh-machine
# (or under $XDG_CACHE_HOME); each run unpacks a new copy of it and removes that copy afterwards.
set -euo pipefail

project=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
release=${1:-trixie}
command=${2:-./test.sh}
[[ $release =~ ^[a-z]+$ ]] ||
    { echo "usage: fresh-machine.sh [trixie | bookworm | forky] [command]" >&2; exit 2; }
mirror=http://deb.debian.org/debian
cache=${XDG_CACHE_HOME:-$HOME/.cache}/kobrindale/fresh-machine
base=$cache/$release-minbase.tar

((EUID == 0)) || { echo "fresh-machine.sh: run it as root: it mounts /proc, /dev and /sys" >&2; exit 2; }
"$project/tools/packages.sh" git debootstrap debian-archive-keyring iproute2
commit=$(git -C "$project" rev-parse HEAD)
[[ -z $(git -C "$project" status --porcelain --untracked-files=no) ]] ||
    echo "fresh-machine.sh: the work tree has changes that are not committed; testing $commit without them"

mkdir -p "$cache"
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

machine=$(mktemp -d "$cache/machine.XXXXXX")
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
chmod 755 "$machine" # a root folder as a real machine has it, open to its users and apt's
# The machine reaches Debian's archive as a fresh install does: name service from this machine,
# the release with its updates and security updates.
cp /etc/resolv.conf /etc/hosts "$machine/etc/"
cat >"$machine/etc/apt/sources.list" <<SOURCES
deb $mirror $release main
deb $mirror $release-updates main
deb http://deb.debian.org/debian-security $release-security main
SOURCES
# Testing's Release file says it is valid for a week, and a kept mirror may keep it longer.
[[ $release != forky ]] ||
    echo 'Acquire::Check-Valid-Until "false";' >"$machine/etc/apt/apt.conf.d/99kept-mirror"

mount -t proc proc "$machine/proc" && mounts+=("$machine/proc")
for shared in dev sys; do
    # Bound in, and kept from passing any mount or unmount back to this machine.
    mount --rbind "/$shared" "$machine/$shared" && mounts+=("$machine/$shared")
    mount --make-rslave "$machine/$shared"
done

as_root() { # as_root <command...>: in the machine, as its root
    chroot "$machine" /usr/bin/env -i HOME=/root LANG=C.UTF-8 \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@" </dev/null
}
# as_user <user> <shell command> [<wrapper...>]: in the machine, as that user, in the user's
# clone; the wrapper (unshare) enters the machine with it.
as_user() {
    local user=$1 line=$2 id
    shift 2
    id=$(as_root id -u "$user")
    "$@" chroot --userspec="$id:$id" "$machine" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin \
        HOME="/home/$user" USER="$user" LOGNAME="$user" SHELL=/bin/bash LANG=C.UTF-8 \
        bash -c "cd ~/kobrindale && $line" </dev/null
}
failed=0
check() { # check <what> <command...>: says whether it held, and remembers when it did not
    if "${@:2}"; then echo "ok: $1"; else echo "FAILED: $1"; failed=1; fi
}

echo "== A fresh Debian $(cat "$machine/etc/debian_version") ($release) machine," \
    "commit ${commit:0:12}"
started=$SECONDS
for user in person guest; do
    as_root useradd --create-home --shell /bin/bash "$user"
    git clone --quiet --no-hardlinks "$project" "$machine/home/$user/kobrindale"
    git -C "$machine/home/$user/kobrindale" checkout --quiet --detach "$commit"
    as_root chown -R "$user:$user" "/home/$user/kobrindale"
done

echo "== ./run.sh as a user on a machine without sudo"
said=$(as_user guest ./run.sh 2>&1) && status=0 || status=$?
echo "$said"
check "it ends with status 1 (it did with $status)" test "$status" = 1
check "it names the missing packages" grep -q '^These packages are missing: ' <<<"$said"
check "it says how to install them" \
    grep -q "^Install them as root with: su -c 'apt-get install " <<<"$said"

as_root bash -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends sudo >/dev/null'
echo 'person ALL=(ALL) NOPASSWD: ALL' >"$machine/etc/sudoers.d/person"
# Sudo writes down every command it runs: the suite itself must run none.
echo 'Defaults logfile=/var/log/sudo.log' >"$machine/etc/sudoers.d/log"
chmod 440 "$machine/etc/sudoers.d/"*

echo "== Set-up as ./test.sh runs it, as a user with sudo, while another package manager runs"
# The locks apt and dpkg hold while they install, held by a process in the machine until set-up
# has said that it waits, or for two minutes.
waiting='Another package manager is running; waiting up to 10 minutes for it to finish.'
as_root perl -MFcntl -e 'for ("/var/lib/dpkg/lock-frontend", "/var/lib/dpkg/lock") {
        open(my $lock, ">>", $_) or die "$_: $!";
        my $whole = pack("s s x4 q q l x4", F_WRLCK, 0, 0, 0, 0); # struct flock
        fcntl($lock, F_SETLK, $whole) or die "$_: $!";
        push @held, $lock }
    print "held\n"; close STDOUT;
    for (1 .. 120) {
        open(my $said, "<", "/tmp/setup.out");
        last if grep { $_ eq "$ARGV[0]\n" } <$said>;
        sleep 1 } sleep 2' "$waiting" >"$machine/tmp/lock-held" &
until [[ -s $machine/tmp/lock-held ]] || ! kill -0 $! 2>/dev/null; do sleep 0.1; done
# test.sh's own call of set-up, with every package it names.
setup=$(sed -n '/^"$root\/tools\/setup.sh"/,/[^\\]$/p' "$machine/home/person/kobrindale/test.sh")
[[ -n $setup ]] || { echo "fresh-machine.sh: test.sh calls set-up no more as it did" >&2; exit 1; }
# Set-up's words as they come, without the build's progress.
as_user person "root=\$PWD; $setup" 2>&1 | tee "$machine/tmp/setup.out" |
    grep --line-buffered -v '^\[' && status=0 || status=${PIPESTATUS[0]}
check "set-up ends with status 0 (it did with $status)" test "$status" = 0
check "it says it waits for the other package manager" grep -qx "$waiting" "$machine/tmp/setup.out"
wait
echo "== Installed and built in $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"

echo "== $command as that user, in a network namespace of its own"
touch "$machine/var/log/sudo.log"
logged=$(wc -l <"$machine/var/log/sudo.log")
started=$SECONDS
as_user person "$command" unshare --net -- bash -c 'ip link set lo up && exec "$@"' - &&
    status=0 || status=$?
took=$((SECONDS - started))
echo "== The suite ended with status $status after $((took / 60)) min $((took % 60)) s"
check "it ran nothing through sudo" test "$(wc -l <"$machine/var/log/sudo.log")" = "$logged"
((status)) || status=$failed
exit "$status"
