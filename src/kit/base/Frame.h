// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// One-pixel frames drawn as filled strips, so they cover exactly their pixels at any screen
// density (a pen centred on the edge would lose half its width outside the widget).
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace kit {

// The border of the flat controls: the text fields and the arrow buttons inside them.
inline constexpr QRgb kFlatBorderColour = 0xFFA09683;

// Top and left edges in one colour, bottom and right in the other; the bottom-right colour
// wins at the two corners it shares.
void drawFrame(QPainter& painter, const QRect& box, const QColor& topLeft, const QColor& bottomRight);

} // namespace kit
