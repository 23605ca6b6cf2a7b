#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# The Windows installer under Wine, in a Wine folder of its own, as Windows users and their
# administrators meet it:
#   for the user: a silent install, its Start menu shortcut and Installed apps entry, and an
#     uninstall that leaves the files and the registry as they were before;
#   an upgrade from an older version and a repair, each leaving one entry and the newer files,
#     with files of someone else's in the folder that outlive both and the uninstall, and the
#     program driven end to end (windows_end_to_end.sh) as the shortcut starts it;
#   for every user (/AllUsers): the same entry and shortcut in the machine's places, removed as
#     cleanly.
#
# windows_installer.sh <Windows build folder> <installer> <ZIP made beside it>
#                      <build folder of the older version> <program's name> <version>
#                      <site address> <windows_probe.exe> <windows_end_to_end.sh's arguments
#                      after the folder, the probe first>...
# Run it under tools/x-session.sh, which starts the X server and a window manager.
set -uo pipefail

build=$1 installer=$2 zip=$3 older_build=$4 name=$5 version=$6 site=$7 windows_probe=$8
end_to_end=("${@:8}")
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=checks.sh
source "$here/checks.sh"
# shellcheck source=../tools/wine-env.sh
source "$here/../tools/wine-env.sh" "$build"
export WINEPREFIX=$work/wine # a fresh one, made here, and its Wine ended with the script
trap 'wine_end; end_script' EXIT
require_tools wine:wine wineserver:wine cpack:cmake makensis:nsis

program=kobrindale.exe uninstaller=Uninstall.exe
uninstall='Software\Microsoft\Windows\CurrentVersion\Uninstall'
# The publisher as cpack writes it into the installer.
publisher=$(sed -n 's/^set(CPACK_PACKAGE_VENDOR "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")

settle() { timeout 60 wineserver -w; } # every Wine program has ended and the registry is on disk
unix_path() { timeout 60 wine winepath.exe -u "$1" 2>/dev/null | tr -d '\r'; }
registry_value() { # registry_value <key> <name>
    timeout 60 wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$2 \+REG_[A-Z_]\+ \+//p"
}
shell_folder() { # shell_folder <HKCU | HKLM> <name>: where Windows says that folder is
    registry_value "$1\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders" "$2"
}
install() { # install <installer> [options]: without a window
    timeout 300 wine "$1" /S "${@:2}" >>"$work/wine.log" 2>&1
}
entries() { # the Installed apps entries under the program's name, the user's and the machine's
    local root
    for root in HKCU HKLM; do
        timeout 60 wine reg query "$root\\$uninstall" /s 2>/dev/null | tr -d '\r' |
            awk -v name="$name" '/^HKEY_/ { key = $0 }
                $1 == "DisplayName" && $2 == "REG_SZ" {
                    sub(/^ *DisplayName +REG_SZ +/, ""); if ($0 == name) print key }'
    done
}
# The one entry there is, read into $work/entry, and its values; none where there are more.
read_entry() {
    local found
    found=$(entries)
    rm -f "$work/entry"
    [[ -n $found && $found != *$'\n'* ]] &&
        timeout 60 wine reg query "$found" 2>/dev/null | tr -d '\r' >"$work/entry"
}
value() { sed -n "s/^ *$1 \+REG_[A-Z_]\+ \+//p" "$work/entry" 2>/dev/null; }
no_entry() {
    local found
    found=$(entries)
    [[ -z $found ]] && return
    sed 's/^/# left: /' <<<"$found"
    return 1
}
one_entry_in() { read_entry && grep -q "^$1\\\\" "$work/entry"; }
# Removes the copy as a scripted removal does, with the entry's QuietUninstallString, and waits
# for Wine to finish: the uninstaller goes on from a copy of itself after the first one ends.
remove() {
    local command exe arguments
    read_entry
    command=$(value QuietUninstallString)
    exe=${command#\"}
    exe=${exe%%\"*}
    arguments=${command#\""$exe"\"}
    # shellcheck disable=SC2086 # the arguments as the entry separates them
    timeout 120 wine "$exe" $arguments >>"$work/wine.log" 2>&1 && settle
}

is() { # is <expected> <found>: the same, or saying what was found
    [[ $2 == "$1" ]] && return
    echo "# found: \"$2\""
    return 1
}
# same_files <folder> <folder> [file names to leave out]: the same files, byte for byte, saying
# where they part.
same_files() {
    local a=$1 b=$2 name
    local -a leave_out=()
    for name in "${@:3}"; do leave_out+=(-x "$name"); done
    diff -r -q "${leave_out[@]}" "$a" "$b" >"$work/differences" && return
    sed "s|$a|<expected>|; s|$b|<installed>|; s/^/# /" "$work/differences"
    return 1
}
mkdir "$work/zip"
cmake -E chdir "$work/zip" cmake -E tar xf "$zip"
newer=$(echo "$work"/zip/*)

# installed <HKCU | HKLM> <version> <its files: a folder> [files of someone else's]: the one
# entry, the folder it names and the shortcut; sets $folder (Unix) and $target (Windows).
installed() {
    local root=$1 version=$2 files=$3 hive=HKEY_CURRENT_USER suffix='' programs=Programs
    local -a others=("${@:4}")
    [[ $root == HKLM ]] && hive=HKEY_LOCAL_MACHINE suffix=" /AllUsers" programs="Common Programs"
    check "one Installed apps entry, in $root" one_entry_in "$hive"
    check "its name \"$name\"" is "$name" "$(value DisplayName)"
    check "its version $version" is "$version" "$(value DisplayVersion)"
    check "its publisher \"$publisher\"" is "$publisher" "$(value Publisher)"
    check "its address $site" is "$site" "$(value URLInfoAbout)"
    local location
    location=$(value InstallLocation)
    check "its icon the program's" is "$location\\$program,0" "$(value DisplayIcon)"
    check "its uninstaller in the folder, for $root" \
        is "\"$location\\$uninstaller\"$suffix" "$(value UninstallString)"
    folder=$(unix_path "$location")
    check "the folder it names holds what the ZIP holds, byte for byte, and the uninstaller" \
        same_files "$files" "$folder" "$uninstaller" "${others[@]}"
    # NSIS counts each file in whole KiB.
    local bytes count kib
    bytes=$(find "$files" -type f -printf '%s\n' | awk '{ total += $1 } END { print total }')
    count=$(find "$files" -type f | wc -l)
    kib=$(($(value EstimatedSize)))
    check "its size, $kib KiB, that of the files" \
        test $((bytes / 1024)) -le "$kib" -a "$kib" -le $((bytes / 1024 + count))

    programs=$(shell_folder "$root" "$programs")
    local shortcut
    shortcut="$(unix_path "$programs")/$name.lnk"
    check "a Start menu shortcut \"$name\" in $programs" test -f "$shortcut"
    timeout 60 wine "$windows_probe" shortcut "$programs\\$name.lnk" >"$work/shortcut" 2>/dev/null
    target=$(head -1 "$work/shortcut")
    check "it starts the program in that folder" is "$location\\$program" "$target"
    check "it shows the program's icon" is "$location\\$program,0" "$(tail -1 "$work/shortcut")"
}

# The files and the registry of the Wine folder, once Wine has written them, but for what Wine
# itself rewrites at every start: the display adapters, monitors and network cards it finds.
wine_churn='^system: \[(System\\\\CurrentControlSet\\\\Control\\\\Class\\\\|Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion\\\\NetworkCards)'
snapshot() { # snapshot <name>
    settle
    (cd "$WINEPREFIX" && find . -path ./dosdevices -prune -o ! -name '*.reg' \
        \( -type f -printf '%P %s\n' -o -printf '%P/\n' \)) | LC_ALL=C sort >"$work/$1.files"
    local hive
    for hive in system user userdef; do
        # Each key, and each value as a line of its own after its key, without the times.
        awk -v hive="$hive" '
            /^\[/ { key = $0; sub(/\] [0-9]+$/, "]", key); print hive ": " key; next }
            /^#/ || /^$/ || key == "" { next }
            { line = $0
              while (line ~ /\\$/ && (getline more) > 0) {
                  sub(/\\$/, "", line); sub(/^ +/, "", more); line = line more }
              print hive ": " key " " line }' "$WINEPREFIX/$hive.reg"
    done | grep -Ev "$wine_churn" | LC_ALL=C sort >"$work/$1.registry"
    set_aside_uninstaller_copy "$1"
}
# The uninstaller runs from a copy of itself in %TEMP%, as every NSIS uninstaller does, and has
# Windows remove that copy when it next starts: the copy, and that request naming only it, may
# remain; anything else is a difference.
copy_in_temp='^drive_c/users/[^/]+/(AppData/Local/)?Temp/~nsu[^/]*\.tmp(/| )'
set_aside_uninstaller_copy() { # set_aside_uninstaller_copy <snapshot>
    local pending named
    grep -Ev "$copy_in_temp" "$work/$1.files" >"$work/$1.tmp" && mv "$work/$1.tmp" "$work/$1.files"
    pending=$(grep '"PendingFileRenameOperations"=' "$work/$1.registry") || return 0
    named=$(sed 's/.*=str(7):"//; s/"$//; s|\\\\|/|g; s/\\0/\n/g' <<<"$pending" | sed '/^$/d')
    grep -Evq '^/\?\?/C:/users/[^/]+/(AppData/Local/)?Temp/~nsu[^/]*\.tmp(/[^/]+)?$' <<<"$named" && return
    grep -vF "$pending" "$work/$1.registry" >"$work/$1.tmp"
    mv "$work/$1.tmp" "$work/$1.registry"
}
unchanged_since() { # unchanged_since <snapshot> <now> files|registry: naming what is left, missing
    local left missing
    left=$(LC_ALL=C comm -13 "$work/$1.$3" "$work/$2.$3")
    missing=$(LC_ALL=C comm -23 "$work/$1.$3" "$work/$2.$3")
    [[ -z $left$missing ]] && return
    [[ -n $left ]] && sed 's/^/# left: /' <<<"$left" | head -40
    [[ -n $missing ]] && sed 's/^/# missing: /' <<<"$missing" | head -40
    return 1
}
# removed_cleanly <snapshot before the install> <who it was for>
removed_cleanly() {
    check "no Installed apps entry" no_entry
    snapshot "$1-after"
    check "uninstall leaves the Wine folder's files as they were before the install, for $2" \
        unchanged_since "$1" "$1-after" files
    check "and its registry" unchanged_since "$1" "$1-after" registry
}

echo "# a fresh Wine folder"
timeout 180 wineboot --init >>"$work/wine.log" 2>&1
snapshot fresh
check "Wine made its folder" test -s "$work/fresh.registry"

echo "# installed for the user, without a window"
check "the installer ends with status 0" install "$installer"
installed HKCU "$version" "$newer"
check "in the user's programs folder" \
    is "$(shell_folder HKCU 'Local AppData')\\Programs\\$name" "$(value InstallLocation)"
check "the uninstaller ends with status 0" remove
removed_cleanly fresh "the user"

echo "# an upgrade from an older version, with files of someone else's in the folder"
older_version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$older_build/CPackConfig.cmake")
check "the older version, $older_version, is older than $version" \
    test "$(printf '%s\n' "$older_version" "$version" | sort -V | head -1)" != "$version"
# Its installer, with a library this version no longer has.
mkdir -p "$work/retired/platforms"
cp "$windows_probe" "$work/retired/platforms/retired.dll"
cpack -G NSIS --config "$older_build/CPackConfig.cmake" -B "$work/older" \
    -D "CPACK_INSTALLED_DIRECTORIES=$work/retired;." >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; echo "cpack could not make the older version's installer"; exit 1; }
check "the older version's installer ends with status 0" install "$(echo "$work"/older/*.exe)"
read_entry
check "the older version is installed" is "$older_version" "$(value DisplayVersion)"
folder=$(unix_path "$(value InstallLocation)")
check "with its library" test -f "$folder/platforms/retired.dll"
cp "$windows_probe" "$folder/someone else's.dll"
cp "$windows_probe" "$folder/platforms/someone else's plugin.dll"
others=("someone else's.dll" "someone else's plugin.dll")
check "the newer version's installer ends with status 0" install "$installer"
installed HKCU "$version" "$newer" "${others[@]}"

echo "# the same version installed again, over a damaged copy"
rm "$folder/Qt6Widgets.dll" "$folder/platforms/qwindows.dll"
check "the installer ends with status 0" install "$installer"
installed HKCU "$version" "$newer" "${others[@]}"

echo "# the program, started as its shortcut says"
check "the end-to-end run passes from the installed place" \
    bash "$here/windows_end_to_end.sh" --installed "$(unix_path "$target")" "${end_to_end[@]}"
settle

echo "# uninstalled, with the files of someone else's still in the folder"
check "the uninstaller ends with status 0" remove
check "no Installed apps entry" no_entry
only_theirs() { # the folder holds their files and no others
    (cd "$folder" && find . -type f | LC_ALL=C sort) >"$work/left"
    printf '%s\n' "./platforms/someone else's plugin.dll" "./someone else's.dll" >"$work/theirs"
    cmp -s "$work/theirs" "$work/left" && return
    diff "$work/theirs" "$work/left" | sed -n 's/^> /# left: /p; s/^< /# missing: /p'
    return 1
}
check "they are there, in their folders, and nothing else" only_theirs
for file in "$folder/someone else's.dll" "$folder/platforms/someone else's plugin.dll"; do
    check "${file##*/} unchanged" cmp "$windows_probe" "$file"
done

echo "# installed for every user"
snapshot users
check "the installer ends with status 0" install "$installer" /AllUsers
installed HKLM "$version" "$newer"
program_files=$(registry_value 'HKLM\Software\Microsoft\Windows\CurrentVersion' ProgramFilesDir)
check "in the machine's programs folder" is "$program_files\\$name" "$(value InstallLocation)"
check "the uninstaller ends with status 0" remove
removed_cleanly users "every user"

finish
