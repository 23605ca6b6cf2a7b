// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The face both windows are drawn in: MS Sans Serif, or the narrow face that stands in for it.
#pragma once

#include <QFont>

namespace kobrindale {

// The dialog face at a size and weight: 8.5 points unless a control's row gives another. The
// windows were laid out with MS Sans Serif; where it is missing, Liberation Sans Narrow stands in,
// narrow enough that every caption fits its box, or Nimbus Sans Narrow, which has its widths; only
// where both are missing a wider face, which cuts captions (configuring the build warns of it).
QFont dialogFont(double pointSize = 8.5, QFont::Weight weight = QFont::Normal);

} // namespace kobrindale
