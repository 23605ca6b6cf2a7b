// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// Asking an X11 window manager to keep a window off the task bar.
#pragma once

class QWidget;

namespace kobrindale {

// Adds the skip-task-bar state to a window that is about to be mapped: Qt keeps the states it
// finds on the window when it maps it. Does nothing off X11, and where the program was built
// without the xcb headers.
void keepOffTaskBar(QWidget* window);

} // namespace kobrindale
