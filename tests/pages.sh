#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# The commands the pages give a person to type, typed as a person types them. A page marks such a
# block with the line before it: `<!-- typed: NAME -->` for every reader, `<!-- typed as root:
# NAME -->` or `<!-- typed as a user: NAME -->` for one that only root, or only an ordinary user
# with sudo, types. Each page's blocks go, in the page's order, into one shell that starts in the
# clone's root, so that a `cd` or an `export` carries to the next block; a command that fails ends
# the page's walk there. They run in a clean copy of this clone, on a desktop of its own, where a
# person answers y to apt's questions and closes each window of the program as it shows; after
# some blocks the walk checks what the page promises of them (the after_NAME functions below).
# First, the facts the pages state that the code holds are read from the code.
#
# bash tests/pages.sh [--facts]        as an ordinary user with sudo; --facts: the facts alone
# sudo bash tests/pages.sh [--facts]   as root (or run by root), sudo hidden, as where it is missing
# On a machine ./test.sh has set up; .ci/run walks the pages both ways on a fresh Debian 13.
set -uo pipefail
project=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
script=$project/tests/pages.sh
pages=(README.md CONTRIBUTING.md docs/*.md tests/README.md bench/*.md)

if [[ ${1:-} != --on-desktop && ${1:-} != --facts ]]; then
    # Debian leaves sudo out where root has a password: as root, no block may need it.
    # It is hidden in a mount namespace of the walk's own. In a chroot, whose root is no mount
    # point, that namespace keeps its parent's propagation, which must not be shared (it is not in
    # tools/fresh-machine.sh's).
    if ((EUID == 0)) && [[ ${1:-} != --sudo-hidden ]] && sudo=$(command -v sudo); then
        hide='mount --bind /dev/null "$1" && exec bash "$2" --sudo-hidden'
        unshare --mount true 2>/dev/null && exec unshare --mount -- bash -c "$hide" - "$sudo" "$script"
        ! grep -q ' shared:' /proc/self/mountinfo ||
            { echo "pages.sh: sudo cannot be hidden here, where mounts are shared" >&2; exit 1; }
        exec unshare --mount --propagation unchanged -- bash -c "$hide" - "$sudo" "$script"
    fi
    home=$(getent passwd "$(id -u)" | cut -d: -f6)
    # A desktop of its own (an X server with openbox, and a session bus), with the reader's home.
    exec "$project/tools/x-session.sh" --wm openbox -- bash "$script" --on-desktop "$home"
fi
# shellcheck source=checks.sh
source "$project/tests/checks.sh"

# The facts a page states that CMakeLists.txt and packaging/ hold.
cd "$project" || exit 1
set_in_cmake() { # set_in_cmake <variable>: its value as CMakeLists.txt sets it
    sed -n -e "s/^ *set($1 \"\{0,1\}\([^\" )]*\)\"\{0,1\}\( CACHE.*\)\{0,1\})$/\1/p" \
        -e "s/^ *set($1 \"\([^\"]*\)\" CACHE .*/\1/p" -e "s/^ *option($1 \"[^\"]*\" \([A-Z]*\))/\1/p" \
        CMakeLists.txt | head -1
}
rows=0
while IFS='|' read -r _ option default _; do
    option=$(tr -d ' `' <<<"$option") default=$(tr -d ' `' <<<"$default")
    rows=$((rows + 1))
    check "README: $option defaults to $default, as CMakeLists.txt sets it ($(set_in_cmake "$option"))" \
        test "$default" = "$(set_in_cmake "$option")"
done < <(grep '^| `KOBRINDALE_' README.md)
check "README: the Build options table has its rows ($rows)" test "$rows" -ge 3
version=$(set_in_cmake KOBRINDALE_VERSION)
changelog_version=$(sed -n '1s/^kobrindale (\([^)]*\)).*/\1/p' packaging/changelog)
check "packaging/changelog's newest entry is the version CMakeLists.txt sets ($changelog_version, $version)" \
    test "$changelog_version" = "$version"
changelog_date=$(date -u -d "$(sed -n '0,/^ -- /s/^ -- .*>  //p' packaging/changelog)" +%F)
metainfo_date=$(sed -n 's/.*<release version="@PROJECT_VERSION@" date="\([0-9-]*\)".*/\1/p' \
    packaging/kobrindale.metainfo.xml.in)
check "the metainfo's release date is the changelog's ($metainfo_date, $changelog_date)" \
    test "$metainfo_date" = "$changelog_date"
unmarked=$(for page in "${pages[@]}"; do
    awk -v page="$page" '/^```sh$/ && previous !~ /^<!-- typed[a-z ]*: [a-z0-9-]+ -->$/ { print page ":" NR }
        { previous = $0 }' "$page"
done)
check "every sh block on the pages is marked for the walk (unmarked: ${unmarked:-none})" test -z "$unmarked"
sample=$(sed -n '/^```html$/,/^```$/p' README.md | sed '1d;$d')
check "README: its sample is the first lines of tests/data/worked_entry.html" \
    test "$sample" = "$(tr -d '\r' <tests/data/worked_entry.html | head -n "$(wc -l <<<"$sample")")"
unnamed=$(for picture in docs/*.png; do grep -qF "${picture#docs/}" "${pages[@]}" || echo "$picture"; done)
check "every picture in docs/ is named on a page (unnamed: ${unnamed:-none})" test -z "$unnamed"
# Every link from a page to a file of the clone, and to a heading, as the forge makes its anchor.
anchors() { # anchors <page>: its headings' anchors
    sed -n 's/^#\{1,6\} //p' "$1" | tr 'A-Z' 'a-z' | sed 's/[^a-z0-9 _-]//g; s/ /-/g'
}
broken=$(for page in "${pages[@]}"; do
    grep -o '](\([^)]*\))' "$page" | sed 's/^](//; s/)$//' | grep -v '^[a-z]*://' | while read -r link; do
        file=${link%%#*}
        target=$(dirname "$page")/$file
        [[ -n $file ]] || target=$page
        if [[ ! -e $target ]]; then
            echo "$page: $link"
        elif [[ $link == *#* ]] && ! anchors "$target" | grep -qx "${link#*#}"; then
            echo "$page: $link"
        fi
    done
done)
check "every link on the pages reaches its file and heading (broken: ${broken:-none})" test -z "$broken"
if [[ ${1:-} == --facts ]]; then
    finish
    exit
fi

export HOME=$2
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME
# shellcheck source=../tools/x-helpers.sh
source "$project/tools/x-helpers.sh"
if ((EUID == 0)); then reader=root; else reader=sudo; fi
echo "# the pages walked as $(id -un), $( ((EUID == 0)) && echo 'with no sudo' || echo 'with sudo')"

# The person: each of the program's windows, as it shows, is closed with the title bar's box, and
# counted once it has gone (the X server may give a later program's window the same id).
shown() { timeout 5 xdotool search --onlyvisible --classname '^kobrindale$' 2>/dev/null; }
gone() { ! shown | grep -qx "$1"; }
person() {
    local id
    while sleep 0.5; do
        for id in $(shown); do
            wmctrl -i -c "$id"
            until_true 10 gone "$id" && echo "$id" >>"$work/closed"
        done
    done
}
: >"$work/closed"
person &
pids+=($!)
yes y | head -n 100 >"$work/answers"
closed() { wc -l <"$work/closed"; }
closed_after() { (($(closed) > $1)); }
# shows_one <what>: since $before was counted, the program showed one window, which the person
# closed. The program may end before the person sees its window gone.
shows_one() {
    until_true 15 closed_after "$before"
    check "$1: the program showed one window" test "$(closed)" = $((before + 1))
}
# from_menu <desktop entry>: its Exec, as the desktop's menu starts it, with a login's PATH.
from_menu() { bounded 120 bash -lc "$(sed -n 's/^Exec=//p' "$1")"; }

# What the walk checks after a block, beyond its commands' status ($block holds the block, and
# $block.out what it printed).
after_quick_start() { shows_one "./run.sh"; }
after_build_options() {
    shows_one "./run.sh after Build options"
    local option
    for option in $(grep -o -- '-DKOBRINDALE_[A-Z_]*=[^ ]*' "$block" | cut -c3-); do
        check "build/ holds $option" grep -qx "${option%%=*}:[A-Z]*=${option#*=}" "$copy/build/CMakeCache.txt"
    done
    download_host=$(grep -o -- '-DKOBRINDALE_DOWNLOAD_HOST=[^ ]*' "$block" | cut -d= -f2)
}
after_install() {
    cp "$copy/build/install_manifest.txt" "$work/installed"
    local program entry
    program=$(grep '/bin/kobrindale$' "$work/installed")
    entry=$(grep '/applications/.*\.desktop$' "$work/installed")
    check "the installed program has Build options' download host" grep -qF "${download_host:-?}" "$program"
    check "a login's PATH finds the installed program ($program)" \
        test "$(bash -lc 'command -v kobrindale')" = "$program"
    before=$(closed)
    from_menu "$entry"
    check "the installed program started through its desktop entry ends with status 0" test $? = 0
    shows_one "the installed program"
}
after_install_removal() {
    local left
    left=$(while read -r path; do [[ -e $path ]] && echo "$path"; done <"$work/installed")
    check "the removal left none of the installed files (left: ${left:-none})" test -z "$left"
}
after_package() {
    dpkg -L kobrindale >"$work/packaged"
    check "a login's PATH finds the package's program" test "$(bash -lc 'command -v kobrindale')" = /usr/bin/kobrindale
    before=$(closed)
    from_menu "$(grep '^/usr/share/applications/.*\.desktop$' "$work/packaged")"
    check "the package's program started through its desktop entry ends with status 0" test $? = 0
    shows_one "the package's program"
}
after_package_removal() {
    local left
    check "dpkg knows no kobrindale after the purge" bash -c '! dpkg-query -W kobrindale 2>/dev/null'
    left=$(while read -r path; do [[ -e $path && ! -d $path ]] && echo "$path"; done <"$work/packaged")
    check "the purge left none of the package's files (left: ${left:-none})" test -z "$left"
    check "the purge left no documentation folder" test ! -e /usr/share/doc/kobrindale
}
# The page shows what the test says as it keeps its folders.
after_kept_session() {
    local line
    while IFS= read -r line; do
        check "it says, as the page shows, \"$line\"" grep -qF "$line/tmp/" "$block.out"
    done < <(sed -n 's|^#   \(.*kept the .* folder: \)/tmp/.*|\1|p' "$block")
}
after_command_line() {
    check "CTest finds the one test the block names" grep -q '^Total Tests: 1$' "$block.out"
    check "it leaves no Testing folder in the clone" test ! -e "$copy/Testing"
}
walks_windows() { "$copy/tools/qt-windows.sh" --if-cached >/dev/null 2>&1; }

# split <page>: the page's blocks this reader types, one file each, named NN-NAME in page order,
# in a new folder, which it prints.
split() {
    local folder=$work/blocks/${1//\//-}
    mkdir -p "$folder"
    awk -v folder="$folder" -v reader="$reader" '
        /^<!-- typed[a-z ]*: [a-z0-9-]+ -->$/ {
            name = $0; sub(/^<!-- typed[a-z ]*: /, "", name); sub(/ -->$/, "", name)
            whose = $0 ~ /^<!-- typed as root:/ ? "root" : $0 ~ /^<!-- typed as a user:/ ? "sudo" : reader
            marked = 1; next }
        marked && /^```sh$/ { marked = 0; inside = 1; file = ""
            if (whose == reader) file = sprintf("%s/%02d-%s", folder, ++n, name); next }
        { marked = 0 }
        inside && /^```$/ { inside = 0; next }
        inside && file != "" { print > file }' "$project/$1"
    echo "$folder"
}
# The page's terminal: one bash, started in the copy's root, reading what is typed from a FIFO.
open_terminal() {
    rm -f "$work/typing"
    mkfifo "$work/typing"
    (cd "$copy" && exec bash -e <"$work/typing") &
    terminal=$!
    pids+=("$terminal")
    exec {keys}>"$work/typing"
}
close_terminal() {
    exec {keys}>&-
    wait "$terminal" 2>/dev/null
}
# type_block: $block typed into the page's terminal, its input the person's answers, what it
# prints shown and kept in $block.out; fails where a command failed and so ended the terminal.
type_block() {
    local deadline=$((SECONDS + 7200))
    printf 'source %q <%q > >(tee %q) 2>&1; wait $! || :; : >%q\n' \
        "$block" "$work/answers" "$block.out" "$block.done" >&"$keys"
    until [[ -e $block.done ]]; do
        if ! kill -0 "$terminal" 2>/dev/null; then
            wait "$terminal"
            echo "# a command failed (status $?), which ends the page's walk"
            return 1
        fi
        ((SECONDS < deadline)) || { echo "# gave up after 7200 s"; return 1; }
        sleep 1
    done
}
walk() { # walk <page>
    local folder name started typed_status
    folder=$(split "$1")
    open_terminal
    for block in "$folder"/[0-9][0-9]-*; do
        [[ -e $block ]] || continue
        name=${block##*/[0-9][0-9]-}
        if declare -F "walks_${name//-/_}" >/dev/null && ! "walks_${name//-/_}"; then
            echo "# $1, $name: not typed here (no Qt for Windows is cached)"
            continue
        fi
        echo "# $1, $name:"
        sed 's/^/#   $ /' "$block"
        before=$(closed) started=$SECONDS
        type_block
        typed_status=$?
        echo "# typed in $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"
        if ((typed_status != 0)); then
            check "$1, $name: runs as typed after the page's blocks before it" false
            echo "# so not typed:" $(ls "$folder" | grep -v '\.' | awk -v this="${block##*/}" 'later; $0 == this { later = 1 }')
            break
        fi
        check "$1, $name: runs as typed after the page's blocks before it" true
        ! declare -F "after_${name//-/_}" >/dev/null || "after_${name//-/_}"
    done
    close_terminal
}

copy=$HOME/walk
rm -rf "$copy"
cp -a --no-preserve=ownership "$project" "$copy"
rm -rf "$copy"/build "$copy"/build-*
echo "# a clean copy of the clone in $copy"
for page in "${pages[@]}"; do
    ! grep -q '^<!-- typed' "$project/$page" || walk "$page"
done
finish
