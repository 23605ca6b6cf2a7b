// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// One line of the About window's etched groove.
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace kobrindale {

// A strip in one colour. Its designed colours, grey 128 for the shadow and white for the light,
// suit a light window, the toolkit's own palette among them; on a dark one, a dark or
// high-contrast scheme, the white would glare, and the line takes the palette's own shadow or
// light instead.
class GrooveLine : public QWidget
{
public:
    // A line from x1 to x2 at y, `thickness` down from there, in twips.
    GrooveLine(QWidget* parent, const char* name, QPalette::ColorRole role, QColor designed, int x1,
               int x2, int y, int thickness);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPalette::ColorRole m_role;
    QColor m_designed;
};

} // namespace kobrindale
