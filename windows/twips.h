// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// Twips, the unit both windows are laid out in, and their conversion to the toolkit's pixels.
#pragma once

#include <QRect>

namespace kobrindale {

// A twip is 1/1440 inch; Qt places widgets in device-independent pixels of 1/96 inch, so 15 twips
// make one pixel, to the nearest, and Qt's own scaling serves other densities.
constexpr int twipsToPixels(int twips)
{
    return (twips + 7) / 15;
}

// Left, top, width and height of a window's client area on the screen, or of a control in it.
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

} // namespace kobrindale
