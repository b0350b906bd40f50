// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "ViewerPlacement.h"

#include <algorithm>

namespace kit {

QRect keepInside(const QRect& area, const QRect& outer)
{
    const QSize size = outer.size().boundedTo(area.size());
    const int left = std::clamp(outer.left(), area.left(), area.left() + area.width() - size.width());
    const int top = std::clamp(outer.top(), area.top(), area.top() + area.height() - size.height());
    return {QPoint(left, top), size};
}

QRect placeOver(const QRect& area, const QRect& over, QSize outerSize)
{
    const QRect centre = over.isValid() ? over : area;
    const QSize size = outerSize.boundedTo(area.size());
    // Halves truncated toward zero, as the program centres its other windows.
    const QPoint topLeft(centre.left() + (centre.width() - size.width()) / 2,
                         centre.top() + (centre.height() - size.height()) / 2);
    return keepInside(area, QRect(topLeft, size));
}

} // namespace kit
