#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# Sets everything up on Debian 13 or 12, builds the program (and what installing it
# takes, but not the tests: ./test.sh builds them beside it in the same folder) and starts it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$root/tools/setup.sh"
exec "$root/build/app/kobrindale"
