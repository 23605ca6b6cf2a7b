// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// Where a window stands: at its own place where the screen has room for it, otherwise moved just
// far enough onto the screen.
#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace kobrindale {

// The client area `place`, moved just far enough that the window, with the window manager's
// `frame` around it, lies within `available`. Where the window is larger than that, its top-left
// corner stays on the screen: the title bar, the close box and the first controls. The size never
// changes.
QRect fitOnScreen(QRect place, QMargins frame, QRect available);

// Keeps `window` on its screen each time it is shown: before it is mapped, with the frame of a
// window already shown as the best guess at its own, and again once the window manager has framed
// it. A window that fits stays exactly where it is.
void keepOnScreen(QWidget* window);

} // namespace kobrindale
