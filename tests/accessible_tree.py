# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
"""Prints what a screen reader finds of one program through the AT-SPI registry: a line for each
accessible object, indented by depth, as "role: name", followed by " (labelled by: text)" where a
label names it, which is what a screen reader such as Orca speaks in place of the name; and, for
an object with a description, a line below it, "description: text", its line breaks written \\n.

accessible_tree.py <application name>
"""
import sys

import pyatspi


def labels(accessible):
    return [target.name
            for relation in accessible.getRelationSet()
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
            for target in (relation.getTarget(i) for i in range(relation.getNTargets()))]


def show(accessible, depth):
    indent = '  ' * depth
    line = f"{indent}{accessible.getRoleName()}: {accessible.name}"
    for label in labels(accessible):
        line += f" (labelled by: {label})"
    print(line)
    if accessible.description:
        description = accessible.description.replace('\n', '\\n')
        print(f"{indent}  description: {description}")
    for child in accessible:
        if child is not None:
            show(child, depth + 1)


for application in pyatspi.Registry.getDesktop(0):
    if application is not None and application.name == sys.argv[1]:
        for window in application:
            show(window, 0)
