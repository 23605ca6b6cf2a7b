// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The X server, asked before the toolkit asks it, and its answer in words. libxcb, and the toolkit
// with it, waits for ever on a server that takes the connection and never answers, and on a
// cookie file that does not end.
#pragma once

#include <QString>
#include <memory>

namespace kobrindale {

// The X server's answer.
struct X11Answer
{
    enum Kind { Accepted, Unreachable, Refused, NoSuchScreen, BadName, Silent, EndlessCookieFile };
    Kind kind = Unreachable;
    QString words; // the server's refusal, or the cookie file that does not end
    bool keepsToolkitWaiting() const { return kind == Silent || kind == EndlessCookieFile; }
};

// The answer of the X server at `display`, with its words. The connection is held while the
// result lives: an X server resets as its last client leaves, and turns away one that connects
// just then, so it is let go once the toolkit has its own.
std::shared_ptr<void> askX11Server(const QString& display, X11Answer& answer);

// Why the X server at `display` opens no window, from its answer.
QString whyX11(const QString& display, const X11Answer& answer);

} // namespace kobrindale
