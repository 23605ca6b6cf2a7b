# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
"""Prints every announcement that reaches the AT-SPI registry, and every text change, one a line,
as a screen reader would hear it, until the given number of seconds has passed:

    <the announcement>
    <control name> inserted "<text>" at <offset>
    <control name> deleted "<text>" at <offset>

Prints "listening" first, once it is registered, so that a caller knows when to act.

announcements.py <seconds>
"""
import sys

import pyatspi
from gi.repository import GLib


def heard(event):
    print(event.any_data, flush=True)


def changed(event):
    kind = "inserted" if event.type.endswith(":insert") else "deleted"
    print(f'{event.source.name} {kind} "{event.any_data}" at {event.detail1}', flush=True)


pyatspi.Registry.registerEventListener(heard, "object:announcement")
pyatspi.Registry.registerEventListener(changed, "object:text-changed")
print("listening", flush=True)
GLib.timeout_add(int(float(sys.argv[1]) * 1000), pyatspi.Registry.stop)
pyatspi.Registry.start()
