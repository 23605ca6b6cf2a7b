# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
"""Prints what a screen reader reads of the text of one program's focused control through the
AT-SPI registry, once a control of that name has the focus, one fact a line:

    value: its whole text
    characters: the count it gives, "for" the characters in that text
    selected: the text between the selection's ends
    runs: the text its attribute runs cover, joined as Orca joins them
    line: the line at the cursor, as much of it as the runs cover: what Orca speaks on focus
    lines: for a text of several lines, "whole", or the first line heard otherwise and the line

Orca walks the runs from the first offset, taking from each run the part from the offset on and
going on at its end, or one past the offset where the run is empty, and speaks the text from the
first run's start to the last run's end. Line breaks are written \\n.

With an offset and a text, it first inserts the text there, as a reader's InsertText does.

focused_text.py <application name> <control name> <seconds to wait for it> [<offset> <text>]
"""
import sys
import time

import pyatspi


def focused(accessible):
    if accessible is None:
        return None
    if accessible.getState().contains(pyatspi.STATE_FOCUSED):
        return accessible
    for child in accessible:
        found = focused(child)
        if found is not None:
            return found
    return None


def find(application_name, name):
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.name == application_name:
            control = focused(application)
            if control is not None and control.name == name:
                return control
    return None


def covered(text, start, end):
    """The text the attribute runs from start to end cover, joined as Orca joins them."""
    first = last = None
    offset = start
    while offset < end:
        _, run_start, run_end = text.getAttributeRun(offset, False)
        first = max(run_start, offset) if first is None else first
        last = run_end
        offset = max(run_end, offset + 1)
    if first is None:
        return ""
    return text.getText(max(first, start), min(last, end))


def shown(string):
    return string.replace("\n", "\\n")


application_name, name, seconds = sys.argv[1], sys.argv[2], float(sys.argv[3])
deadline = time.monotonic() + seconds
control = find(application_name, name)
while control is None and time.monotonic() < deadline:
    time.sleep(0.2)
    control = find(application_name, name)
if control is None:
    sys.exit(f'no control named "{name}" had the focus within {seconds:g} s')

text = control.queryText()
if len(sys.argv) > 5:
    control.queryEditableText().insertText(int(sys.argv[4]), sys.argv[5], len(sys.argv[5]))
value = text.getText(0, -1)
print(f"value: {shown(value)}")
print(f"characters: {text.characterCount} for {len(value)}")
selected = ""
if text.getNSelections() > 0:
    start, end = text.getSelection(0)
    selected = text.getText(start, end)
print(f"selected: {shown(selected)}")
print(f"runs: {shown(covered(text, 0, text.characterCount))}")
line, start, _ = text.getTextAtOffset(text.caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)
print(f"line: {shown(covered(text, start, start + len(line)).rstrip(chr(10)))}")
if "\n" in value:
    # Each line as a reader reaches it, at the offset where the text says it starts.
    short = None
    offset = 0
    for expected in value.split("\n"):
        line, start, _ = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)
        heard = covered(text, start, start + len(line)).rstrip("\n")
        if heard != expected and short is None:
            short = f"{heard} for {expected}"
        offset += len(expected) + 1
    print(f"lines: {'whole' if short is None else short}")
