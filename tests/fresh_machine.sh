#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# Run by tools/fresh-machine.sh as the root of a fresh Debian machine, on the clone in /root, in
# two steps.
#
# bash tests/fresh_machine.sh set-up [<what set-up installs beyond the build>]
#   With the network, the set-up's words: a user whom no sudo serves (there is none; the user is
#   not in sudoers; sudo wants a password and there is no terminal) is told what to install, and
#   person, a user with sudo, waits while another package manager holds the lock, then installs
#   what the command needs (tools/test-packages unless given, as tools/setup.sh takes it).
# bash tests/fresh_machine.sh walk person|root <command>
#   Then that user, or root on the machine with sudo removed, runs the command in its clone, in a
#   network namespace of its own, where the X servers it starts meet no other and no archive can
#   be reached: set-up must find nothing missing, and sudo must run nothing but the command's own.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=checks.sh
source "$here/checks.sh"

# as_user <user> <shell command> [<wrapper...>]: in the user's clone, with a clean environment,
# no standard input and no terminal; the wrapper (unshare) goes before it.
as_user() {
    local user=$1 line=$2 home
    shift 2
    home=$(getent passwd "$user" | cut -d: -f6)
    "$@" setsid --wait setpriv --reuid="$user" --regid="$user" --init-groups \
        env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$home" USER="$user" LOGNAME="$user" \
        SHELL=/bin/bash LANG=C.UTF-8 bash -c "cd ~/kobrindale && $line" </dev/null
}

if [[ ${1:-} == walk ]]; then
    user=$2 command=$3
    if [[ $user == root ]]; then
        # sudo's removal refuses to leave a root without a password unless told to.
        SUDO_FORCE_REMOVE=yes dpkg --purge sudo >/dev/null 2>&1
        check "root's machine has no sudo" bash -c '! command -v sudo'
    fi
    echo "# $command, as $user, in a network namespace of its own"
    touch /var/log/sudo.log
    logged=$(wc -l </var/log/sudo.log)
    started=$SECONDS
    # The most minimal Debian has no ip: the loopback is brought up as ip does it.
    loopback_up='socket(my $s, AF_INET, SOCK_DGRAM, 0) or die "socket: $!";
        my $lo = pack("Z16 s x22", "lo", 0); # struct ifreq
        ioctl($s, 0x8913, $lo) or die "SIOCGIFFLAGS: $!";
        ioctl($s, 0x8914, pack("Z16 s x22", "lo", unpack("x16 s", $lo) | 1)) or die "SIOCSIFFLAGS: $!"'
    as_user "$user" "$command" unshare --net -- bash -c 'perl -MSocket -e "$1" && shift && exec "$@"' - \
        "$loopback_up" && status=0 || status=$?
    took=$((SECONDS - started))
    echo "# $command ended with status $status after $((took / 60)) min $((took % 60)) s"
    if [[ $user != root ]]; then
        sudo_ran=$(tail -n +$((logged + 1)) /var/log/sudo.log | grep -o 'COMMAND=.*' |
            grep -v '^COMMAND=/usr/bin/apt ')
        check "sudo ran nothing but the command's own apt" test -z "$sudo_ran"
    fi
    check "$command ends with status 0 (it did with $status)" test "$status" = 0
    finish
    exit
fi

dependencies=${2:-tools/test-packages}
for user in person guest; do
    useradd --create-home --shell /bin/bash "$user"
    cp -a /root/kobrindale "/home/$user/"
    chown -R "$user:$user" "/home/$user/kobrindale"
done

# The two lines set-up ends with where it cannot install: status 1, the packages, the command.
told_what_to_install() { # told_what_to_install <how sudo stands>
    local said status
    said=$(as_user guest ./run.sh 2>&1) && status=0 || status=$?
    echo "$said" | sed 's/^/# /'
    check "$1: ./run.sh ends with status 1 (it did with $status)" test "$status" = 1
    check "$1: it names the missing packages" grep -q '^These packages are missing: ' <<<"$said"
    check "$1: it says how to install them" \
        grep -q "^Install them as root with: su -c 'apt-get install " <<<"$said"
}
told_what_to_install "no sudo"

apt-get update -qq && DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends sudo >/dev/null
echo 'person ALL=(ALL) NOPASSWD: ALL' >/etc/sudoers.d/person
# Sudo writes down every command it runs, one to a line.
printf 'Defaults logfile=/var/log/sudo.log, loglinelen=0\n' >/etc/sudoers.d/log
chmod 440 /etc/sudoers.d/*
told_what_to_install "a user not in sudoers"
echo 'guest ALL=(ALL) ALL' >/etc/sudoers.d/guest
chmod 440 /etc/sudoers.d/guest
told_what_to_install "sudo wanting a password, with no terminal"
rm /etc/sudoers.d/guest

echo "# set-up for $dependencies, as a user with sudo, while another package manager runs"
started=$SECONDS
# The locks apt and dpkg hold while they install, held until set-up has said that it waits, or
# for two minutes.
waiting='Another package manager is running; waiting up to 10 minutes for it to finish.'
perl -MFcntl -e 'for ("/var/lib/dpkg/lock-frontend", "/var/lib/dpkg/lock") {
        open(my $lock, ">>", $_) or die "$_: $!";
        my $whole = pack("s s x4 q q l x4", F_WRLCK, 0, 0, 0, 0); # struct flock
        fcntl($lock, F_SETLK, $whole) or die "$_: $!";
        push @held, $lock }
    print "held\n"; close STDOUT;
    for (1 .. 120) {
        open(my $said, "<", "/tmp/setup.out");
        last if grep { $_ eq "$ARGV[0]\n" } <$said>;
        sleep 1 } sleep 2' "$waiting" >/tmp/lock-held &
holder=$!
until [[ -s /tmp/lock-held ]] || ! kill -0 "$holder" 2>/dev/null; do sleep 0.1; done
# Set-up's words as they come, without the build's progress.
as_user person "tools/setup.sh $dependencies" 2>&1 | tee /tmp/setup.out |
    grep --line-buffered -v '^\[' && status=0 || status=${PIPESTATUS[0]}
check "set-up ends with status 0 (it did with $status)" test "$status" = 0
check "it says it waits for the other package manager" grep -qx "$waiting" /tmp/setup.out
wait "$holder"
echo "# installed and built in $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"

finish
