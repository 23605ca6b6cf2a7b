// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// What the program itself says and checks on the X connection. Each does nothing off X11, and
// where the program was built without the xcb headers.
#pragma once

class QWidget;

namespace kobrindale {

// Filters the X connection's events before the toolkit handles them, dropping or correcting
// those no X server or window manager in order sends. Calls after the first do nothing.
void guardXConnection();

// Adds the skip-task-bar state to a window that is about to be mapped: Qt keeps the states it
// finds on the window when it maps it.
void keepOffTaskBar(QWidget* window);

} // namespace kobrindale
