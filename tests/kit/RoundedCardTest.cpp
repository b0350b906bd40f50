// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The rounded card: its clip against the pixel sets of the desktop's own rounded-rectangle
// regions, and its white face with the one-pixel bevel.
#include "RoundedCard.h"
#include "RegionSpans.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTextStream>

namespace {

using kit::RoundedCard;

using guitest::readRegionSpans;

TEST(RoundedCard, WhiteCardWithARaisedBevelCutAtTheCorners)
{
    RoundedCard card;
    kit::RoundedCardSettings settings;
    settings.bevelHighlight = QColor(0, 0, 255); // told apart from the white face
    card.setSettings(settings);
    card.resize(311, 195);
    card.show();
    EXPECT_TRUE((card.mask() ^ readRegionSpans("region_card_box.spans")).isEmpty()) << "the clip follows the size";

    QImage image(card.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    card.render(&image, QPoint(), card.mask());
    const QColor blue(0, 0, 255), grey(128, 128, 128), white(255, 255, 255);
    EXPECT_EQ(image.pixelColor(150, 0), blue) << "top edge";
    EXPECT_EQ(image.pixelColor(0, 100), blue) << "left edge";
    EXPECT_EQ(image.pixelColor(150, 194), grey) << "bottom edge";
    EXPECT_EQ(image.pixelColor(310, 100), grey) << "right edge";
    EXPECT_EQ(image.pixelColor(150, 1), white);
    EXPECT_EQ(image.pixelColor(309, 100), white);
    EXPECT_EQ(image.pixelColor(150, 100), white);
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "outside the rounded outline";
    EXPECT_EQ(image.pixelColor(11, 0).alpha(), 0);
    EXPECT_EQ(image.pixelColor(12, 0), blue) << "the bevel starts where the corner ends";
}

} // namespace
