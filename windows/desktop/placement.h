// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// Where a window stands: at its own place where the screen has room for it, otherwise moved just
// far enough onto the screen; and again when the screen under it shrinks or goes away.
#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace kobrindale {

// The client area `place`, moved just far enough that the window, with the window manager's
// `frame` around it, lies within `available`. Where the window is larger than that, its top-left
// corner stays on the screen: the title bar and the first controls, with the close box where the
// window is narrower than the screen. The size never changes. A frame no window manager draws (a
// negative margin, or one that leaves no room for the client area) counts as none. A window that
// must move and would then cover `titleBar`, another window's, stands just below it instead, so
// that both stay in reach, wherever its own title bar (unframed, its first row), and all of it
// where it is no taller than `available`, still lies within `available` there.
QRect fitOnScreen(QRect place, QMargins frame, QRect available, QRect titleBar = {});

// Where a window at `place` stands once its screen's available area changed from `before` to
// `after`: where it is, if the area only grew, for a screen that grows takes nothing away from
// what was on it; otherwise fitted into `after` as at showing. A null `before` is a screen that
// went away, the window now on `after`.
QRect refitOnScreen(QRect place, QMargins frame, QRect before, QRect after, QRect titleBar = {});

// Places `window`'s client area at `place`, fixed at that size, and keeps it on its screen each
// time it is shown: before it is mapped, with the frame of a window already shown as the best
// guess at its own, and again once the window manager has framed it; and while it is shown, each
// time its screen shrinks or goes away. A window that fits stays exactly where it is; one that
// must move keeps clear of the title bar of `clearOf`, a window kept on its screen too, which is
// placed first.
void keepOnScreen(QWidget* window, QRect place, QWidget* clearOf = nullptr);

} // namespace kobrindale
