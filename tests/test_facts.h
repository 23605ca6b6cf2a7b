// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The program's fixed values as the tests state them, each once: the version text, the window
// titles and the windows' places. The tests never read the program's own constants back.
#pragma once

#include <QRect>
#include <QString>

namespace kobrindale::test {

inline const QString versionText = QStringLiteral("v1.0");
inline const QString mainTitle = QStringLiteral("Kobrindale HTML Code Generator ") + versionText;
inline const QString aboutTitle =
    QStringLiteral("About Kobrindale HTML Code Generator  ") + versionText;

// The About window's kind: a window of its own, which either window may stand in front of; on
// Windows a tool window without an owner, which is what has no task-bar button there.
#ifdef Q_OS_WIN
inline constexpr Qt::WindowType aboutWindowType = Qt::Tool;
#else
inline constexpr Qt::WindowType aboutWindowType = Qt::Window;
#endif

// The windows' client areas on the screen, in twips.
inline constexpr QRect mainWindowTwips{4770, 2085, 5295, 8130};
inline constexpr QRect aboutWindowTwips{2340, 1935, 5730, 3555};

// A rectangle in twips as the windows stand at 96 dots per inch: 15 twips to the pixel, to the
// nearest pixel.
constexpr QRect twipsToPixels(QRect twips)
{
    const auto pixels = [](int twips) {
        return (twips + 7) / 15;
    };
    return {pixels(twips.x()), pixels(twips.y()), pixels(twips.width()), pixels(twips.height())};
}

} // namespace kobrindale::test
