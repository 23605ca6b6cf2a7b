#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# The Debian archive as this machine's own apt sources name it (a local mirror or a proxy's
# address included), so that no script carries an archive's address of its own: one line for
# each suite of the machine's release the sources carry, "<address> <suite>", the release itself
# first, then its updates and its security updates. Fails where the sources carry no Debian
# release of that name.
set -euo pipefail

release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
# apt names each index it would fetch, read from the sources in either of their forms.
indexes=$(LANG=C apt-get --print-uris update)
carrying() { sed -n "s|^'\(.*\)/dists/$1/InRelease' .*|\1 $1|p" <<<"$indexes" | head -1; }

archive=$(carrying "$release")
[[ -n $archive ]] ||
    { echo "debian-archive.sh: the apt sources carry no release called \"$release\"" >&2; exit 1; }
echo "$archive"
carrying "$release-updates"
carrying "$release-security"
