// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The dialog face, looked up once among the installed families.
#include "dialog_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace kobrindale {

QFont dialogFont(double pointSize, QFont::Weight weight)
{
    // Looked up by name among the installed families: asking fontconfig for a family the system
    // lacks would make it sort every installed font into a fallback list that is never used.
    static const QString family = [] {
        // A family that more than one foundry brings is listed once for each, with the foundry
        // after it ("Nimbus Sans Narrow [urw]"); asked for by its name, it is found all the same.
        QStringList installed = QFontDatabase::families();
        for (QString& name : installed)
            name = name.section(QStringLiteral(" ["), 0, 0);
        const QStringList candidates = {
            QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans Narrow"),
            QStringLiteral("Nimbus Sans Narrow"), QStringLiteral("Liberation Sans"),
            QStringLiteral("DejaVu Sans")};
        for (const QString& candidate : candidates) {
            if (installed.contains(candidate, Qt::CaseInsensitive))
                return candidate;
        }
        return candidates.first();
    }();
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    return font;
}

} // namespace kobrindale
