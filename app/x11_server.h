// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The X server, asked before the toolkit asks it, and its answer in words. libxcb, and the toolkit
// with it, waits for ever on a server that takes the connection and never answers, and on a
// cookie file that does not end.
#pragma once

#include "window_system.h"

#include <memory>

namespace kobrindale {

// The answer of the X server at `display`, with its words, into `found`. The connection is held
// while the result lives: an X server resets as its last client leaves, and turns away one that
// connects just then, so it is let go once the toolkit has its own.
std::shared_ptr<void> askX11Server(const QString& display, Found& found);

// Why the X server at `display` opens no window, from its answer in `found`.
QString whyX11(const QString& display, const Found& found);

} // namespace kobrindale
