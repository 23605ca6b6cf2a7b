# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
"""Prints every announcement that reaches the AT-SPI registry, one a line, as a screen reader
would hear it, until the given number of seconds has passed. Prints "listening" first, once it
is registered, so that a caller knows when to act.

announcements.py <seconds>
"""
import sys

import pyatspi
from gi.repository import GLib


def heard(event):
    print(event.any_data, flush=True)


pyatspi.Registry.registerEventListener(heard, "object:announcement")
print("listening", flush=True)
GLib.timeout_add(int(float(sys.argv[1]) * 1000), pyatspi.Registry.stop)
pyatspi.Registry.start()
