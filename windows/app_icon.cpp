// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The application icon, from the pixels built into the program.
#include "app_icon.h"

#include <QImage>
#include <QPixmap>
#include <QResource>
#include <cstring>

namespace kobrindale {

QIcon appIcon()
{
    // The 16-pixel size is drawn on its own grid, the others from one picture. Each size is kept
    // as its bare pixels, 8-bit RGBA from the top row down, as tools/render-icons.sh writes them
    // from the PNG files: decoding those would take a millisecond of start-up, most of it the
    // image reader's first look at every image plugin the toolkit has.
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) {
        const QByteArray pixels =
            QResource(QStringLiteral(":/icons/kobrindale-%1.rgba").arg(size)).uncompressedData();
        QImage image(size, size, QImage::Format_RGBA8888);
        if (pixels.size() == image.sizeInBytes()) {
            std::memcpy(image.bits(), pixels.constData(), std::size_t(pixels.size()));
            icon.addPixmap(QPixmap::fromImage(std::move(image)));
        }
    }
    return icon;
}

} // namespace kobrindale
