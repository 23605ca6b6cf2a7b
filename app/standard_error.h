// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// Standard error held in memory as the program starts: where no window can open, the toolkit's
// and the libraries' words make way for one line; where one opens, they are said after all.
#pragma once

namespace kobrindale {

// From now on, what is written to standard error is held. It is said should the process end
// first: at exit, on an abort or a trap (GLib's error), or at a sanitizer's report.
void holdStandardError();

// Standard error as it was, and what was held said on it, or dropped. System calls alone: it
// serves signal handlers too.
void releaseStandardError(bool say);

} // namespace kobrindale
