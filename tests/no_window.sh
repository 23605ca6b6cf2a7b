#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# The real program where no window can be opened: it says the true reason in one line on standard
# error, prints nothing else, and ends with status 1, without the toolkit's abort, within seconds
# also where the X server never answers; a platform the user names that starts and has a screen
# is used as named; a reader of standard error that has gone does not end it.
#
# no_window.sh <program>
set -uo pipefail

program=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=checks.sh
source "$here/checks.sh"
# shellcheck source=../tools/x-helpers.sh
source "$here/../tools/x-helpers.sh"
require_tools Xvfb:xvfb xauth:xauth python3:python3
# The caller's desktop plays no part: each row names what the program finds.
desktop=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE -u XAUTHORITY)

said_just() { # said_just <reason, where * stands for any text>: the one line on standard error
    # shellcheck disable=SC2053 # the reason is a pattern
    [[ $(cat "$work/err") == "kobrindale: cannot open a window: "$1 ]]
}
says_no_window() { # says_no_window <what> <reason, where * stands for any text> <command...>
    local what=$1 reason=$2 status
    shift 2
    timeout 20 "$@" >"$work/out" 2>"$work/err"
    status=$?
    check "$what: status 1 (was $status)" test "$status" = 1
    check "$what: one line, \"$reason\"" said_just "$reason"
    said_just "$reason" || sed 's/^/# said: /' "$work/err"
    check "$what: nothing on standard output" test ! -s "$work/out"
}

# An X server that lets in only those with its cookie.
cookie() { head -c 16 /dev/urandom | od -An -tx1 | tr -d ' \n'; }
xauth -q -f "$work/server" add :0 . "$(cookie)" 2>/dev/null
start_xvfb "$work/xvfb.log" -auth "$work/server" -nolisten tcp ||
    { echo "Xvfb did not start on any free display"; cat "$work/xvfb.log"; exit 1; }
pids+=("$xvfb_pid")
display=$xvfb_display
xauth -q -f "$work/right" add "$display" . "$(xauth -f "$work/server" list | awk '{print $3}')" 2>/dev/null
xauth -q -f "$work/wrong" add "$display" . "$(cookie)" 2>/dev/null
with_x=("${desktop[@]}" DISPLAY="$display" XAUTHORITY="$work/right")
mkdir -m 700 "$work/runtime"

echo "# no display at all"
says_no_window "nothing set" \
    "no X11 or Wayland display (DISPLAY and WAYLAND_DISPLAY are not set)" \
    "${desktop[@]}" "$program"
says_no_window "xcb named, in capitals, nothing set" "no X11 display (DISPLAY is not set)" \
    "${desktop[@]}" QT_QPA_PLATFORM=XCB "$program"

echo "# an X server that will not have it"
says_no_window "an X server that is not there" "the X server at :987 cannot be reached" \
    "${desktop[@]}" DISPLAY=:987 "$program"
cookie_hint="XAUTHORITY or the cookie in it does not match the server's"
says_no_window "a wrong cookie" \
    "the X server at $display refused the connection (Invalid MIT-MAGIC-COOKIE-1 key): $cookie_hint" \
    "${desktop[@]}" DISPLAY="$display" XAUTHORITY="$work/wrong" "$program"
says_no_window "no cookie" \
    "the X server at $display refused the connection (Authorization required, but no authorization protocol specified): $cookie_hint" \
    "${desktop[@]}" DISPLAY="$display" XAUTHORITY=/dev/null "$program"
says_no_window "a screen the server does not have" \
    "the X server at $display has no screen 9 (DISPLAY is $display.9)" \
    "${desktop[@]}" DISPLAY="$display.9" XAUTHORITY="$work/right" "$program"

echo "# an X server that takes the connection and never answers, and cookie files that never end"
# An X server at :77 that refuses every client with the given words (Python escapes such as \n or
# \x00 read as such), or with "-" takes the connection and never answers, as a stalled forwarded
# display does, or with a socket's path answers as the server there does, two seconds late, as a
# slow forwarded display does; then the command. It listens on the abstract socket a client asks for first, in a
# network namespace of its own (unshare --net, as an unprivileged user too), where no other X
# server is.
# The silent one notes in x77.log beside it each connection it takes and each its client closes.
cat >"$work/fake_x.py" <<'END'
import os, socket, subprocess, sys, threading, time
words = sys.argv[1].encode().decode("unicode_escape").encode("latin-1")
server = socket.socket(socket.AF_UNIX)
server.bind("\0/tmp/.X11-unix/X77")
server.listen(16)
def note(what):
    with open(os.path.join(os.path.dirname(sys.argv[0]), "x77.log"), "a") as log:
        print(what, file=log)
def hold(client):
    note("taken")
    while client.recv(4096):
        pass
    note("closed")
def pump(source, sink):
    while data := source.recv(65536):
        sink.sendall(data)
    sink.shutdown(socket.SHUT_WR)
def late(client):
    time.sleep(2)
    upstream = socket.socket(socket.AF_UNIX)
    upstream.connect(sys.argv[1])
    threading.Thread(target=pump, args=(upstream, client), daemon=True).start()
    pump(client, upstream)
def take():
    while True:
        client, _ = server.accept()
        if words.startswith(b"/"):
            threading.Thread(target=late, args=(client,), daemon=True).start()
            continue
        if words == b"-":
            threading.Thread(target=hold, args=(client,), daemon=True).start()
            continue
        client.recv(4096)
        padded = words + bytes(-len(words) % 4)
        client.sendall(bytes([0, len(words)]) + (11).to_bytes(2, "little") + bytes(2) +
                       (len(padded) // 4).to_bytes(2, "little") + padded)
        client.close()
threading.Thread(target=take, daemon=True).start()
sys.exit(subprocess.call(sys.argv[2:]))
END
fake_x=(unshare --user --map-root-user --net python3 "$work/fake_x.py")
if "${fake_x[@]}" - true 2>/dev/null; then
    says_no_window "an X server that never answers" \
        "the X server at :77 took the connection but did not answer in 5 s" \
        "${fake_x[@]}" - "${desktop[@]}" DISPLAY=:77 "$program"
    says_no_window "a refusal of two lines and a NUL, shown escaped" \
        "the X server at :77 refused the connection (No\\\\x0acookie\\\\x00 here: key): $cookie_hint" \
        "${fake_x[@]}" 'No\ncookie\x00 here: key' "${desktop[@]}" DISPLAY=:77 "$program"
    # The toolkit waits for it as long as it takes, and so does the program.
    xauth -q -f "$work/late" add :77 . "$(xauth -f "$work/server" list | awk '{print $3}')" 2>/dev/null
    "${fake_x[@]}" "/tmp/.X11-unix/X${display#:}" "${desktop[@]}" DISPLAY=:77 \
        XAUTHORITY="$work/late" XDG_RUNTIME_DIR="$work/runtime" timeout 8 "$program" >"$work/out" 2>"$work/err"
    check "an X server that answers two seconds late: still running after 8 s" test $? = 124
    check "and says nothing" test ! -s "$work/err"
    sed 's/^/# said: /' "$work/err"
else
    echo "# skipped: no network namespace of its own here (unshare --user --net), so no fake X server"
fi
mkfifo "$work/fifo"
says_no_window "XAUTHORITY a FIFO" \
    "reading the X server's cookie from $work/fifo does not end: it is not a regular file" \
    "${desktop[@]}" DISPLAY="$display" XAUTHORITY="$work/fifo" "$program"
says_no_window "XAUTHORITY /dev/zero" \
    "reading the X server's cookie from /dev/zero does not end: it is not a regular file" \
    "${desktop[@]}" DISPLAY="$display" XAUTHORITY=/dev/zero "$program"

echo "# an X server given up on, and a platform listed before it: the program carries on there, and"
echo "# nothing of its asking the X server is left"
# The program, once the platform before X11 has shown its window (said by the toolkit's words on
# the plugins it loads, held until then): running, idle, with no process of its own and no
# descriptor on the cookie file; the silent X server sees every connection it took closed.
unread() { # unread <pid> <file>: no descriptor of the program on the file; a FIFO, no reader at all
    if [[ -p $2 ]]; then
        ! python3 -c 'import os, sys; os.open(sys.argv[1], os.O_WRONLY | os.O_NONBLOCK)' "$2" 2>/dev/null
    else
        local fd
        for fd in "/proc/$1/fd/"*; do
            [[ $(readlink "$fd") != "$(realpath "$2")" ]] || return 1
        done
    fi
}
probe_ended() { # probe_ended <what> <cookie file> <through the silent X server: yes|no> <command...>
    local what=$1 cookies=$2 silent=$3 pid ticks job
    shift 3
    rm -f "$work/pid" "$work/x77.log" "$work/err" # nothing of the row before is read for this one
    # shellcheck disable=SC2016 # the inner shell's own pid and arguments
    "$@" bash -c 'echo $$ >"$0" && exec "$@"' "$work/pid" env QT_DEBUG_PLUGINS=1 \
        QT_QPA_PLATFORM='offscreen;xcb' XAUTHORITY="$cookies" "$program" >"$work/out" 2>"$work/err" &
    job=$!
    pids+=("$job")
    if ! check "$what: the window shown on offscreen" until_true 20 grep -q plugins "$work/err"; then
        sed 's/^/# /' "$work/err"
        kill "$(cat "$work/pid")"
        wait "$job"
        return
    fi
    pid=$(cat "$work/pid")
    check "$what: no process of its own left" test -z "$(pgrep -P "$pid")"
    check "$what: no one reading $cookies" unread "$pid" "$cookies"
    ticks=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep 1.5
    ticks=$(($(awk '{print $14 + $15}' "/proc/$pid/stat") - ticks))
    check "$what: idle, $ticks ticks of processor time in 1.5 s" test "$ticks" -le 10
    if [[ $silent == yes ]]; then
        check "$what: the X server saw each connection it took closed" test -s "$work/x77.log" -a \
            "$(grep -c taken "$work/x77.log")" = "$(grep -c closed "$work/x77.log")"
    fi
    kill "$pid"
    wait "$job"
}
probe_ended "XAUTHORITY /dev/zero" /dev/zero no "${desktop[@]}" DISPLAY="$display"
probe_ended "XAUTHORITY a FIFO" "$work/fifo" no "${desktop[@]}" DISPLAY="$display"
if "${fake_x[@]}" - true 2>/dev/null; then
    probe_ended "an X server that never answers" "$work/right" yes "${fake_x[@]}" - "${desktop[@]}" \
        DISPLAY=:77
fi

# /tmp made read-only where it stands, so that a program built under it still runs.
echo "# a refused cookie with /tmp read-only: standard error is caught in memory, not in a file"
if unshare --user --map-root-user --mount true 2>/dev/null; then
    says_no_window "no cookie, /tmp read-only" \
        "the X server at $display refused the connection (Authorization required, but no authorization protocol specified): $cookie_hint" \
        unshare --user --map-root-user --mount \
        bash -c 'mount --bind /tmp /tmp && mount -o remount,bind,ro /tmp && exec "$@"' - \
        "${desktop[@]}" DISPLAY="$display" XAUTHORITY=/dev/null "$program"
else
    echo "# skipped: no mount namespace of its own here (unshare --user --mount)"
fi

echo "# platforms"
known="it has *offscreen, *xcb" # the platforms this machine's toolkit has
says_no_window "a misspelt platform, with an X server there" \
    "the toolkit has no platform \"xcbx\" (named in QT_QPA_PLATFORM); $known" \
    "${with_x[@]}" QT_QPA_PLATFORM=xcbx "$program"
says_no_window "an unknown platform" \
    "the toolkit has no platform \"nonesuch\" (named in QT_QPA_PLATFORM); $known" \
    "${desktop[@]}" QT_QPA_PLATFORM=nonesuch "$program"
says_no_window "linuxfb without a framebuffer" "the platform \"linuxfb\" started but offers no screen" \
    "${desktop[@]}" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=linuxfb:fb=/dev/null "$program"
says_no_window "vkkhrdisplay" "the platform \"vkkhrdisplay\" cannot show a window of widgets" \
    "${desktop[@]}" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=vkkhrdisplay "$program"

says_no_window "separators alone, with an X server there" "QT_QPA_PLATFORM \";;;\" names no platform" \
    "${with_x[@]}" QT_QPA_PLATFORM=';;;' "$program"
says_no_window "xcb named fifty times, no X server there" "the X server at :987 cannot be reached" \
    "${desktop[@]}" DISPLAY=:987 QT_QPA_PLATFORM="$(printf 'xcb;%.0s' {1..50})" "$program"
says_no_window "a line break in QT_QPA_PLATFORM" \
    "the toolkit has no platform \"xc\\\\x0ab\" (named in QT_QPA_PLATFORM); $known" \
    "${desktop[@]}" QT_QPA_PLATFORM=$'xc\nb' "$program"
says_no_window "a line break in DISPLAY" "DISPLAY \":98\\\\x0a7\" does not name an X server" \
    "${desktop[@]}" DISPLAY=$':98\n7' "$program"
says_no_window "a line break in WAYLAND_DISPLAY" "the Wayland compositor at w\\\\x0a9 cannot be reached" \
    "${desktop[@]}" XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=$'w\n9' "$program"

echo "# a screen of too few colours, and a toolkit that says much as it starts, which stays unsaid"
says_no_window "an 8-bit screen" "the screen has 8-bit colour; 15-bit or more is needed" \
    bash "$here/../tools/x-session.sh" --wm none --screen 1024x768x8 -- \
    env -u XDG_RUNTIME_DIR QT_DEBUG_PLUGINS=1 "$program"

echo "# platforms the user names that start and have a screen"
for platform in offscreen minimal; do
    "${desktop[@]}" QT_QPA_PLATFORM=$platform XDG_RUNTIME_DIR="$work/runtime" timeout 2 "$program" \
        >"$work/out" 2>"$work/err"
    check "$platform is used as named: still running after 2 s" test $? = 124
    check "and says nothing" test ! -s "$work/err"
    sed 's/^/# said: /' "$work/err"
done
"${with_x[@]}" QT_QPA_PLATFORM=XCB XDG_RUNTIME_DIR="$work/runtime" timeout 2 "$program" \
    >"$work/out" 2>"$work/err"
check "XCB is read as xcb: still running after 2 s" test $? = 124

echo "# standard error a pipe whose reader has gone, and a toolkit that says much as it starts"
{ env -u XDG_RUNTIME_DIR QT_DEBUG_PLUGINS=1 "${with_x[@]}" timeout 3 "$program" 2>&1 >/dev/null; echo $? >"$work/status"; } | true
check "still running after 3 s, not ended by SIGPIPE (was $(cat "$work/status"))" test "$(cat "$work/status")" = 124

echo "# eight file descriptors: what the library that ends the program says is not lost"
{ (ulimit -n 8 && exec "${with_x[@]}" timeout 20 "$program") >"$work/out" 2>"$work/err"; } 2>/dev/null
status=$?
sed 's/^/# /' "$work/err"
check "ends (status $status), and says why" test "$status" != 124 -a -s "$work/err"

finish
