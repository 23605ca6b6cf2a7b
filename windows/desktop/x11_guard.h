// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The X connection's door: what other clients send the windows, checked before the toolkit acts.
#pragma once

namespace kobrindale {

// Filters the X connection's events before the toolkit handles them, dropping or correcting
// those no X server or window manager in order sends (x11_guard.cpp). Does nothing off X11, and
// where the program was built without the xcb headers; calls after the first do nothing.
void guardXConnection();

} // namespace kobrindale
