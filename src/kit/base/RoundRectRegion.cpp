// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "RoundRectRegion.h"

#include <QRect>
#include <QVector>

#include <algorithm>
#include <cstdint>

namespace kit {

namespace {

// Columns cut from one side of corner row `row` (0 = the box's edge row). The corner ellipse,
// in pixel-index coordinates, has its centre at (w − 1)/2 + 1/4 and semi-axis w/2 + 1/4 (the
// same along y), which is what the platform's regions show; working in quarters keeps it exact.
int cornerInset(int row, int w, int h)
{
    const std::int64_t a = 2 * std::int64_t{w} + 1, b = 2 * std::int64_t{h} + 1; // semi-axes × 4
    const std::int64_t dy = 4 * std::int64_t{row} - (2 * std::int64_t{h} - 1);
    const std::int64_t budget = a * a * b * b - dy * dy * a * a;
    int x = 0;
    while (x < w) {
        const std::int64_t dx = 4 * std::int64_t{x} - (2 * std::int64_t{w} - 1);
        if (dx * dx * b * b <= budget) break;
        ++x;
    }
    return x;
}

} // namespace

QRegion roundRectRegion(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    const int width = right - left, height = bottom - top;
    if (width <= 0 || height <= 0) return {};
    const int w = std::min(ellipseWidth, width), h = std::min(ellipseHeight, height);
    if (w < 2 || h < 2) return QRegion(left, top, width, height);

    // One rectangle per run of rows with the same span, top to bottom: the banded order setRects wants.
    QVector<QRect> rects;
    const int cornerRows = (h + 1) / 2;
    auto insetOfRow = [&](int y) {
        const int fromEdge = std::min(y - top, bottom - 1 - y);
        return fromEdge < cornerRows ? cornerInset(fromEdge, w, h) : 0;
    };
    for (int y = top; y < bottom;) {
        const int inset = insetOfRow(y);
        int end = y + 1;
        while (end < bottom && insetOfRow(end) == inset) ++end;
        if (width - 2 * inset > 0) rects.append(QRect(left + inset, y, width - 2 * inset, end - y));
        y = end;
    }
    QRegion region;
    region.setRects(rects.constData(), int(rects.size()));
    return region;
}

} // namespace kit
