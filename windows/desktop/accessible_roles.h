// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// What a screen reader is told of the program's windows where the toolkit alone would tell it
// wrong.
#pragma once

#include <QAccessible>

class QWidget;

namespace kobrindale {

// Installs the program's accessible interfaces. Each window calls it before anything else: the
// toolkit keeps the first interface it makes for a widget, and Qt 6.8 makes one as soon as a
// window's title is set.
void installAccessibleRoles();

// Has a screen reader hear `widget` in `role`, where the toolkit would guess another. Its window
// lists it among its controls unless it is not `listed`: a strip that only completes a picture
// drawn beside it is heard once, with that one.
void hearAs(QWidget* widget, QAccessible::Role role, bool listed = true);

} // namespace kobrindale
