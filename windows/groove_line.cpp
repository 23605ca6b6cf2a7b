// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// A groove line: placed from its twips and painted in the colour that suits the window.
#include "groove_line.h"

#include "twips.h"

#include <QPainter>

namespace kobrindale {

GrooveLine::GrooveLine(QWidget* parent, const char* name, QPalette::ColorRole role, QColor designed,
                       int x1, int x2, int y, int thickness)
    : QWidget(parent), m_role(role), m_designed(designed)
{
    setObjectName(QString::fromUtf8(name));
    const int left = twipsToPixels(x1);
    setGeometry(left, twipsToPixels(y), twipsToPixels(x2) - left + 1, twipsToPixels(thickness));
}

void GrooveLine::paintEvent(QPaintEvent*)
{
    const bool lightWindow = palette().color(QPalette::Window).lightness() >= 128;
    QPainter(this).fillRect(rect(), lightWindow ? m_designed : palette().color(m_role));
}

} // namespace kobrindale
