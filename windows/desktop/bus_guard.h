// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The accessibility bus's door: what other programs send the screen-reader adaptor, checked first.
#pragma once

namespace kobrindale {

// From the moment the toolkit serves screen readers, every call on the accessibility bus passes
// the guard before the toolkit's adaptor, which refuses there what would crash the program or
// write heap memory into the user's text (bus_guard.cpp). Does nothing off Linux; calls after
// the first do nothing.
void guardAccessibilityBus();

} // namespace kobrindale
