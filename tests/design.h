// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The windows as designed, as the tests state them: read from the design table that the scripts
// read too (design.tsv, filled in by CMake with the values the build fixes).
#pragma once

#include <QFile>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

namespace kobrindale::test {

// One row of the design table: a window (its control name is its own) or one of its controls.
struct Designed
{
    QString window;
    QString control;
    QString kind;     // the control's class, or "window"
    QRect twips;      // within the window's client area; a window's on the screen
    double pointSize; // of its own font, or the dialog face's 8.5
    bool bold;
    QString text; // as the window opens; a window's title
};

inline const QList<Designed>& designTable()
{
    static const QList<Designed> rows = [] {
        QList<Designed> rows;
        QFile file(QStringLiteral(KOBRINDALE_DESIGN_TABLE));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            qFatal("cannot read the design table %s", qPrintable(file.fileName()));
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).chopped(1);
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            const QStringList cells = line.split(u'\t');
            if (cells.size() != 9)
                qFatal("design table: not nine columns: %s", qPrintable(line));
            const QStringList font = cells[7].split(u' ');
            rows.append(
                {cells[0], cells[1], cells[2],
                 QRect(cells[3].toInt(), cells[4].toInt(), cells[5].toInt(), cells[6].toInt()),
                 font[0] == u'-' ? 8.5 : font[0].toDouble(), font.contains(u"bold"), cells[8]});
        }
        return rows;
    }();
    return rows;
}

// A window's own row, or the row of one of its controls; a missing one stops the test program.
inline Designed designed(const QString& window, const QString& control = {})
{
    const QString name = control.isEmpty() ? window : control;
    for (const Designed& row : designTable()) {
        if (row.window == window && row.control == name)
            return row;
    }
    qFatal("the design table has no %s in %s", qPrintable(name), qPrintable(window));
}

// A window's controls, in the table's order.
inline QList<Designed> designedControls(const QString& window)
{
    QList<Designed> controls;
    for (const Designed& row : designTable()) {
        if (row.window == window && row.control != window)
            controls.append(row);
    }
    return controls;
}

inline QString mainTitle()
{
    return designed(QStringLiteral("Form1")).text;
}

inline QString aboutTitle()
{
    return designed(QStringLiteral("frmAbout")).text;
}

// A rectangle in twips as the windows stand at 96 dots per inch: 15 twips to the pixel, to the
// nearest pixel.
constexpr QRect twipsToPixels(QRect twips)
{
    const auto pixels = [](int twips) {
        return (twips + 7) / 15;
    };
    return {pixels(twips.x()), pixels(twips.y()), pixels(twips.width()), pixels(twips.height())};
}

// Where a window's client area stands on the screen, in pixels.
inline QRect designedPlace(const QString& window)
{
    return twipsToPixels(designed(window).twips);
}

} // namespace kobrindale::test
