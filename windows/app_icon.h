// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The application icon that both windows carry.
#pragma once

#include <QIcon>

namespace kobrindale {

// The icon at 16, 24, 32, 48 and 64 pixels; the desktop takes larger sizes from the theme.
QIcon appIcon();

} // namespace kobrindale
