# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
"""Asks one program's text controls, through the AT-SPI registry, what a careless or hostile
screen reader might: every text call at offsets before, at and past both ends of the text and at
the ends of a 32-bit integer, and edits of ranges that hold nothing (reversed, before the start,
from the end). Prints a line for each control named:

    <name>: answered
when every call came back within the bound and the text is as it was, or otherwise
    <name>: <the first call that did not, and what it did>

careless_reader.py <application name> <seconds for each call> <control name>...
"""
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

LOWEST, HIGHEST = -2**31, 2**31 - 1
BOUNDARIES = [pyatspi.TEXT_BOUNDARY_CHAR, pyatspi.TEXT_BOUNDARY_WORD_START,
              pyatspi.TEXT_BOUNDARY_WORD_END, pyatspi.TEXT_BOUNDARY_SENTENCE_START,
              pyatspi.TEXT_BOUNDARY_SENTENCE_END, pyatspi.TEXT_BOUNDARY_LINE_START]


def named(accessible, name):
    if accessible is None:
        return None
    if accessible.name == name and 'Text' in pyatspi.listInterfaces(accessible):
        return accessible
    for child in accessible:
        found = named(child, name)
        if found is not None:
            return found
    return None


def ask(control):
    """The first call that failed, or None."""
    text = control.queryText()
    editable = control.queryEditableText()
    value = text.getText(0, -1)
    count = text.characterCount
    offsets = [LOWEST, -3, -2, -1, 0, 1, count - 1, count, count + 1, HIGHEST]
    calls = []
    for offset in offsets:
        for boundary in BOUNDARIES:
            calls += [(f"getTextAtOffset({offset}, {boundary})", text.getTextAtOffset, offset, boundary),
                      (f"getTextBeforeOffset({offset}, {boundary})", text.getTextBeforeOffset, offset,
                       boundary),
                      (f"getTextAfterOffset({offset}, {boundary})", text.getTextAfterOffset, offset,
                       boundary)]
        calls += [(f"getText({offset}, {end})", text.getText, offset, end) for end in offsets]
        calls += [(f"getCharacterExtents({offset})", text.getCharacterExtents, offset,
                   pyatspi.DESKTOP_COORDS),
                  (f"getAttributeRun({offset})", text.getAttributeRun, offset, False),
                  (f"getCharacterAtOffset({offset})", text.getCharacterAtOffset, offset)]
    # Ranges that hold nothing: nothing may change.
    for start, end in [(3, 1), (count, 0), (0, -20), (0, -5), (HIGHEST, LOWEST), (count, count + 5)]:
        calls.append((f"deleteText({start}, {end})", editable.deleteText, start, end))
    calls.append((f"getRangeExtents(0, {min(count, 1000)})", text.getRangeExtents, 0, min(count, 1000),
                  pyatspi.DESKTOP_COORDS))
    for call in calls:
        try:
            call[1](*call[2:])
        except GLib.Error as error:
            return f"{call[0]}: {error.message}"
    after = text.getText(0, -1)
    if after != value:
        return f"the text changed from {value!r} to {after!r}"
    return None


def application_named(name, seconds):
    """The application once the registry lists it, within `seconds`, or None."""
    deadline = time.monotonic() + seconds
    while True:
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.name == name:
                return application
        if time.monotonic() > deadline:
            return None
        time.sleep(0.2)


application_name, seconds, names = sys.argv[1], float(sys.argv[2]), sys.argv[3:]
application = application_named(application_name, 20)
if application is None:
    sys.exit(f"no application named {application_name!r} within 20 s")
# Every call on the bus has the bound; a program that stops answering fails the next call.
Atspi.set_timeout(int(seconds * 1000), int(seconds * 1000))
for name in names:
    control = named(application, name)
    failed = f"no text control named {name!r}" if control is None else ask(control)
    print(f"{name}: {failed or 'answered'}", flush=True)
