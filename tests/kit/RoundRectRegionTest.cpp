// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The rounded window regions against the pixel sets an independent implementation of the
// platform's region gives for the same boxes, and the region's behaviour at degenerate sizes.
#include "RoundRectRegion.h"
#include "RegionSpans.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QStringList>

namespace {

using guitest::pixelCount;
using guitest::readRegionSpans;

// Every row first checks the data file's own pixel count with ASSERT_EQ, so a wrong or unread file
// stops the test there instead of looking like a fault of the region.
TEST(RoundRectRegion, MatchesThePlatformPixelForPixel)
{
    // Right and bottom are exclusive: the card box 0, 0, 311, 195 covers 311 × 195 = 60645 pixels,
    // and the 60425 expected leave 220 for the four cut corners, 55 apiece.
    const struct {
        const char* file;
        int left, top, right, bottom, ellipseWidth, ellipseHeight;
        qint64 pixels;
    } cases[] = {
        {"region_main_box.spans", 2, 2, 704, 529, 125, 125, 366586},
        {"region_about_box.spans", 1, 1, 404, 239, 58, 54, 95234},
        {"region_card_box.spans", 0, 0, 311, 195, 32, 32, 60425},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QRegion expected = readRegionSpans(QString::fromLatin1(c.file));
        ASSERT_EQ(pixelCount(expected), c.pixels) << "the data file is not the one described";
        const QRegion mine = kit::roundRectRegion(c.left, c.top, c.right, c.bottom, c.ellipseWidth, c.ellipseHeight);
        // The exclusive or is empty only when both regions hold the same pixels, so it catches
        // missing and surplus ones alike.
        const QRegion mismatch = mine.xored(expected);
        EXPECT_TRUE(mismatch.isEmpty()) << "first differing rows start at " << mismatch.boundingRect().y();
        EXPECT_EQ(pixelCount(mine), c.pixels);
        // QRect built from two points takes the second as inclusive, hence the - 1 on the
        // exclusive right and bottom.
        EXPECT_EQ(mine.boundingRect(), QRect(QPoint(c.left, c.top), QPoint(c.right - 1, c.bottom - 1)));
    }
}

TEST(RoundRectRegion, MainWindowEdges)
{
    // The edge points below lie near the middle of each side, where the curve of the corners does
    // not reach.
    const QRegion region = kit::roundRectRegion(2, 2, 704, 529, 125, 125);
    EXPECT_TRUE(region.contains(QPoint(703, 264))) << "the last column is inside";
    EXPECT_FALSE(region.contains(QPoint(704, 264)));
    EXPECT_TRUE(region.contains(QPoint(352, 528))) << "the last row is inside";
    EXPECT_FALSE(region.contains(QPoint(352, 529)));
    EXPECT_FALSE(region.contains(QPoint(1, 264)));
    EXPECT_FALSE(region.contains(QPoint(2, 2))) << "the corner is cut";
    EXPECT_FALSE(region.contains(QPoint(703, 528)));
}

TEST(RoundRectRegion, DegenerateSizes)
{
    EXPECT_TRUE(kit::roundRectRegion(10, 10, 10, 50, 8, 8).isEmpty()) << "no width";
    EXPECT_TRUE(kit::roundRectRegion(10, 50, 20, 10, 8, 8).isEmpty()) << "bottom above top";
    // One ellipse side of 1 is enough to give the plain rectangle, even though the other is 30.
    EXPECT_EQ(kit::roundRectRegion(0, 0, 20, 10, 1, 30), QRegion(0, 0, 20, 10)) << "too thin to round";
    EXPECT_EQ(kit::roundRectRegion(0, 0, 20, 10, 0, 0), QRegion(0, 0, 20, 10));

    // An ellipse larger than the box is the box's own ellipse: symmetric, inside the box, corners cut.
    const QRegion oversized = kit::roundRectRegion(0, 0, 40, 20, 400, 200);
    // The ellipse is limited on each axis by itself: 400 becomes the width 40, and 200 the height
    // 20.
    EXPECT_EQ(oversized, kit::roundRectRegion(0, 0, 40, 20, 40, 20));
    EXPECT_EQ(oversized.boundingRect(), QRect(0, 0, 40, 20));
    EXPECT_FALSE(oversized.contains(QPoint(0, 0)));
    EXPECT_FALSE(oversized.contains(QPoint(39, 19)));
    EXPECT_TRUE(oversized.contains(QPoint(20, 10)));
    // Mirrored in 40 columns, a span starting at 5 must end at 34, since 39 - 34 = 5. A row split
    // into two spans would fail as well.
    for (const QRect& r : oversized) EXPECT_EQ(r.left(), 40 - 1 - r.right()) << "row " << r.top();
}

} // namespace
