// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The application icon, from the PNG files built into the program.
#include "app_icon.h"

#include <QImageReader>
#include <QPixmap>

namespace kobrindale {

QIcon appIcon()
{
    // The 16-pixel size is drawn on its own grid, the others from one picture. Each size is
    // decoded as the PNG it is: QIcon::addFile would first load every image plugin (GIF, ICO,
    // JPEG and more) to ask whether it reads the file, the largest cost of start-up that the
    // program adds to what any window pays.
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) {
        QImageReader reader(QStringLiteral(":/icons/kobrindale-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

} // namespace kobrindale
