#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# The real program handed standard streams as a launcher, a service manager or a script may hand
# them: each of standard input, output and error closed, /dev/full, or a pipe whose other end has
# gone, alone and all three at once, with and without a display and a runtime folder. With a
# display it shows its window and then idles, taking no processor time and no more memory; without
# one it ends with status 1 and its one line where standard error takes it. Either way its
# standard streams stay what it was handed (/dev/null where one was closed), and what it says
# lands on standard error alone.
#
# standard_streams.sh <program>
# Run it under tools/x-session.sh, which starts the X server and the runtime folder.
set -uo pipefail

program=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=checks.sh
source "$here/checks.sh"
# shellcheck source=../tools/x-helpers.sh
source "$here/../tools/x-helpers.sh"
require_tools python3:python3 xdotool:xdotool
[[ -n ${DISPLAY:-} && -n ${XDG_RUNTIME_DIR:-} ]] ||
    { echo "no X server or runtime folder: run this under tools/x-session.sh"; exit 1; }

# hand.py <input>,<output>,<error> <program>: the program run with its standard streams in those
# states: "file" (in, out and err in the current folder), "closed", "full" (/dev/full), or "gone"
# (a pipe whose other end is closed), with SIGPIPE as the default, which Python itself ignores.
cat >"$work/hand.py" <<'END'
import fcntl, os, signal, sys
handed = []
for fd, (state, name) in enumerate(zip(sys.argv[1].split(","), ["in", "out", "err"])):
    if state == "closed":
        handed.append(None)
        continue
    if state == "gone":
        ends = os.pipe()
        os.close(ends[fd != 0])
        kept = ends[fd == 0]
    else:
        kept = os.open("/dev/full" if state == "full" else name,
                       os.O_RDONLY if fd == 0 else os.O_WRONLY | os.O_CREAT | os.O_TRUNC)
    handed.append(fcntl.fcntl(kept, fcntl.F_DUPFD_CLOEXEC, 10))
    os.close(kept)
for fd, source in enumerate(handed):
    if source is None:
        os.close(fd)
    else:
        os.dup2(source, fd)
signal.signal(signal.SIGPIPE, signal.SIG_DFL)
os.execv(sys.argv[2], sys.argv[2:])
END
cd "$work" || exit 1
: >in

# What each standard stream of the program must be, from how it was handed.
expected_stream() { # expected_stream <state> <file>
    case $1 in
    file) realpath "$2" ;;
    closed) echo /dev/null ;;
    full) echo /dev/full ;;
    gone) echo 'pipe:\[*\]' ;;
    esac
}
streams_as_handed() { # streams_as_handed <pid> <input> <output> <error>
    local pid=$1 fd files=(in out err) states=("$2" "$3" "$4") target
    for fd in 0 1 2; do
        target=$(readlink "/proc/$pid/fd/$fd") || target=closed
        # shellcheck disable=SC2053 # a pipe's name is a pattern
        [[ $target == $(expected_stream "${states[fd]}" "${files[fd]}") ]] ||
            { echo "# descriptor $fd is $target"; return 1; }
    done
}
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; } # user and system time, in ticks
memory_kib() { # resident memory and the memory files it holds, in KiB
    local pid=$1 total fd
    total=$(awk '/^VmRSS:/{print $2}' "/proc/$pid/status")
    for fd in "/proc/$pid/fd/"*; do
        [[ $(readlink "$fd") == /memfd:* ]] && total=$((total + $(stat -L -c %s "$fd") / 1024))
    done
    echo "$total"
}
shows_window() { [[ -n $(xdotool search --onlyvisible --pid "$1" 2>/dev/null) ]]; }
said_only() { # said_only -v <what>: the file err holds no line matching it, or is not a file
    [[ ! -f err ]] || ! grep -q -E "$2" err
}

# Without a runtime folder the toolkit is also told to say which plugins it loads: words it says
# as it starts on every release (Qt 6.4 warns of the missing folder too, Qt 6.8 does not), held
# until the window shows.
window_row() { # window_row <name> <input> <output> <error> <runtime folder: yes|no>
    local name=$1 pid ticks memory environment=(env)
    [[ $5 == no ]] && environment+=(-u XDG_RUNTIME_DIR QT_DEBUG_PLUGINS=1)
    rm -f out err
    "${environment[@]}" python3 hand.py "$2,$3,$4" "$program" &
    pid=$!
    pids+=("$pid")
    echo "# $name"
    if check "$name: shows its window" until_true 30 shows_window "$pid"; then
        sleep 0.5 # its first drawing done
        ticks=$(cpu_ticks "$pid") memory=$(memory_kib "$pid")
        sleep 1.5
        ticks=$(($(cpu_ticks "$pid") - ticks)) memory=$(($(memory_kib "$pid") - memory))
        check "$name: idle, $ticks ticks of processor time in 1.5 s" test "$ticks" -le 10
        check "$name: memory steady, $memory KiB more in 1.5 s" test "$memory" -le 2048
        check "$name: its standard streams as handed" streams_as_handed "$pid" "$2" "$3" "$4"
    fi
    kill "$pid" 2>/dev/null
    bounded 10 tail --pid="$pid" -f /dev/null
    wait "$pid" 2>/dev/null
    [[ $3 == file ]] && check "$name: nothing on standard output" test ! -s out
    # What the toolkit said as it started, held until the window showed, then said.
    if [[ $4 == file && $5 == no ]]; then
        check "$name: the toolkit's words on standard error" grep -q plugins err
    fi
    check "$name: no refusal said" said_only -v 'cannot open a window'
}

no_window_row() { # no_window_row <name> <input> <output> <error> <runtime folder: yes|no>
    local name=$1 status environment=(env -u DISPLAY)
    [[ $5 == no ]] && environment+=(-u XDG_RUNTIME_DIR)
    rm -f out err
    echo "# $name"
    bounded 20 "${environment[@]}" python3 hand.py "$2,$3,$4" "$program"
    status=$?
    check "$name: status 1 (was $status)" test "$status" = 1
    [[ $3 == file ]] && check "$name: nothing on standard output" test ! -s out
    [[ $4 == file ]] && check "$name: its one line on standard error" test "$(cat err)" = \
        "kobrindale: cannot open a window: no X11 or Wayland display (DISPLAY and WAYLAND_DISPLAY are not set)"
}

echo "## a display, no runtime folder: what the toolkit says as it starts is held until the window shows"
#          name                                           input   output  error   runtime folder
window_row "standard input closed"                        closed  file    file    no
window_row "standard input /dev/full"                     full    file    file    no
window_row "standard input a pipe whose writer has gone"  gone    file    file    no
window_row "standard output closed"                       file    closed  file    no
window_row "standard output /dev/full"                    file    full    file    no
window_row "standard output a pipe whose reader has gone" file    gone    file    no
window_row "standard error closed"                        file    file    closed  no
window_row "standard error /dev/full"                     file    file    full    no
window_row "standard error a pipe whose reader has gone"  file    file    gone    no
window_row "all three closed"                             closed  closed  closed  no
window_row "all three /dev/full"                          full    full    full    no
window_row "all three pipes whose other end has gone"     gone    gone    gone    no
window_row "closed, /dev/full, a pipe gone"               closed  full    gone    no
window_row "a pipe gone, closed, /dev/full"               gone    closed  full    no
echo "## a display and a runtime folder"
window_row "standard error closed, a runtime folder"      file    file    closed  yes
window_row "all three closed, a runtime folder"           closed  closed  closed  yes

echo "## no display"
#             name                                           input   output  error   runtime folder
no_window_row "no display, standard input closed"            closed  file    file    no
no_window_row "no display, standard output closed"           file    closed  file    no
no_window_row "no display, input and output closed"          closed  closed  file    yes
no_window_row "no display, standard error closed"            file    file    closed  no
no_window_row "no display, standard error /dev/full"         file    file    full    no
no_window_row "no display, standard error a pipe gone"       file    file    gone    yes
no_window_row "no display, all three closed"                 closed  closed  closed  no
no_window_row "no display, all three closed, runtime folder" closed  closed  closed  yes
no_window_row "no display, all three pipes gone"             gone    gone    gone    no

finish
