// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The white outline of both windows: its path numbers and the pixels its 3 px pen sets.
#include "OutlineShape.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPalette>
#include <QPoint>
#include <QWidget>

#include <vector>

namespace {

using kit::OutlineShape;
using kit::RoundRectGeometry;

// The expected numbers fit together as follows. The inset is half the pen, rounded down: 3 gives
// 1, 1 gives 0. The next two are the size less twice the inset: 704 - 2 = 702 and 529 - 2 = 527.
// The last is a quarter of that height, rounded down: 527 / 4 = 131, 237 / 4 = 59.
TEST(OutlineShape, PathGeometry)
{
    EXPECT_EQ(OutlineShape::roundRectGeometry({704, 529}, 3), (RoundRectGeometry{1, 702, 527, 131}));
    EXPECT_EQ(OutlineShape::roundRectGeometry({404, 239}, 3), (RoundRectGeometry{1, 402, 237, 59}));
    EXPECT_EQ(OutlineShape::roundRectGeometry({100, 40}, 1), (RoundRectGeometry{0, 100, 40, 10}));
}

TEST(OutlineShape, PixelsOfTheOutline)
{
    const struct {
        QSize size;
        // The untouched points lie just inside the stroke, outside the corner arc and at the
        // centre, so a thicker pen, a square corner or a filled shape each hits one of them.
        std::vector<QPoint> white, untouched;
    } cases[] = {
        {{704, 529},
         // Straight runs: three pixels on each edge; the corner arc with its 131 px ellipse.
         {{352, 0},
          {352, 2},
          {0, 264},
          {2, 264},
          {701, 264},
          {703, 264},
          {352, 526},
          {352, 528},
          {20, 20},
          {30, 12},
          {683, 508}},
         {{352, 3}, {3, 264}, {700, 264}, {352, 525}, {0, 0}, {1, 1}, {30, 1}, {703, 528}, {352, 264}}},
        {{404, 239},
         {{202, 0}, {202, 2}, {0, 120}, {401, 120}, {403, 120}, {202, 236}, {202, 238}, {15, 5}},
         {{202, 3}, {400, 120}, {202, 235}, {1, 1}, {15, 1}, {202, 120}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size.width());
        QWidget parent;
        // Sized before the shape is made, since the shape is expected to cover its parent from the
        // start.
        parent.resize(c.size);
        parent.setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, Qt::black);
        parent.setPalette(palette);
        OutlineShape shape(&parent, {3, Qt::white});
        EXPECT_EQ(shape.geometry(), parent.rect());

        const QImage shot = parent.grab().toImage();
        // The match is exact, so a blended grey on one of these points fails.
        for (const QPoint& p : c.white) EXPECT_EQ(shot.pixel(p), qRgb(255, 255, 255)) << p.x() << "," << p.y();
        for (const QPoint& p : c.untouched) EXPECT_EQ(shot.pixel(p), qRgb(0, 0, 0)) << p.x() << "," << p.y();
    }
}

} // namespace
