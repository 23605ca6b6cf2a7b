# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# Stands in for a tool that a test runs and this machine lacks, and says where it comes from.
# cmake -DTOOL=<program> -DPACKAGE=<Debian package> -P missing_tool.cmake -- [the tool's arguments]
message(FATAL_ERROR "${TOOL} is missing: install the Debian package ${PACKAGE} (./test.sh does)")
