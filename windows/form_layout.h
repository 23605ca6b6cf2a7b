// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// Geometry, fonts and labels shared by both windows.
#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QStringList>

namespace kobrindale {

// Window geometry is laid out in twips (1/1440 inch); Qt places widgets in device-independent
// pixels of 1/96 inch, so 15 twips make one pixel and Qt's own scaling serves other densities.
inline constexpr int twipsPerPixel = 15;

constexpr int twipsToPixels(int twips)
{
    return (twips + twipsPerPixel / 2) / twipsPerPixel;
}

// Left, top, width and height of a control in twips.
struct TwipsRect
{
    int left;
    int top;
    int width;
    int height;

    constexpr QRect toPixels() const
    {
        return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                twipsToPixels(height)};
    }
};

// The windows ask for MS Sans Serif, the face they were laid out with. Where it is missing, the
// first stand-in that is installed serves instead; they are chosen narrow enough that every
// caption fits its box, which the window tests measure. The face is looked up once, by name:
// asking for a family the system lacks would make fontconfig sort every installed font into a
// fallback list that is never used.
inline constexpr auto dialogFamily = "MS Sans Serif";
inline constexpr double dialogPointSize = 8.5;

inline QFont dialogFont(double pointSize = dialogPointSize, QFont::Weight weight = QFont::Normal)
{
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        const QStringList candidates = {
            QString::fromLatin1(dialogFamily), QStringLiteral("Liberation Sans Narrow"),
            QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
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

// The application icon: the 16-pixel size is drawn on its own grid, the others from one picture.
// Each size is decoded as the PNG it is: QIcon::addFile would first load every image plugin
// (GIF, ICO, JPEG and more) to ask whether it reads the file, the largest cost of start-up
// that the program adds to what any window pays.
inline QIcon appIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) {
        QImageReader reader(QStringLiteral(":/icons/kobrindale-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

// Creates a control of the window at its place, named as the window's table names it.
template <typename Widget>
Widget* place(QWidget* parent, const QString& name, TwipsRect twips)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(name);
    widget->setGeometry(twips.toPixels());
    return widget;
}

// Labels keep to the top left of their box and wrap within their own width.
inline QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, TwipsRect twips)
{
    auto* label = place<QLabel>(parent, name, twips);
    label->setText(text);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

// Enter on a focused button presses it, as Space does. Outside a dialog no button is ever the
// default one, so Enter in a text field still presses nothing.
inline QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text,
                               TwipsRect twips)
{
    auto* button = place<QPushButton>(parent, name, twips);
    button->setText(text);
    button->setAutoDefault(true);
    return button;
}

} // namespace kobrindale
