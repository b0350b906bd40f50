// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The grey logo: the grey rule with its ties, the transparent colour found after the
// conversion, and the element drawn on what lies beneath.
#include "GreyLogo.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPalette>
#include <QWidget>

namespace {

using kit::GreyLogo;
using kit::GreyLogoSettings;

TEST(GreyLogo, GreyLevels)
{
    // The weights are 0.30 for red, 0.59 for green and 0.11 for blue. Of the ties, 4.5 and 88.5
    // tell the rules apart: rounding halves up would give 5 and 89, while 1.5, 5.5 and 29.5 come
    // out the same both ways.
    const struct {
        QRgb colour;
        int grey;
        const char* why;
    } cases[] = {
        {qRgb(255, 0, 255), 105, "the magenta background: 104.55"},
        {qRgb(255, 254, 252), 254, "the top of the disc: 253.87"},
        {qRgb(255, 146, 34), 166, "the orange: 166.34"},
        {qRgb(5, 0, 0), 2, "1.5 goes to the even 2"},
        {qRgb(15, 0, 0), 4, "4.5 goes to the even 4"},
        {qRgb(0, 0, 50), 6, "5.5 goes to the even 6"},
        {qRgb(0, 50, 0), 30, "29.5 goes to the even 30"},
        {qRgb(0, 150, 0), 88, "88.5 goes to the even 88"},
        {qRgb(0, 0, 255), 28, "28.05"},
        {qRgb(255, 255, 255), 255, "white stays white"},
        {qRgb(0, 0, 0), 0, "black stays black"},
    };
    for (const auto& c : cases) EXPECT_EQ(GreyLogo::greyLevel(c.colour), c.grey) << c.why;
}

// A 3 × 2 fixture: magenta at the bottom left, a colour that only turns into the key colour's
// grey after the conversion, and two disc colours.
QImage fixture()
{
    // RGB32 carries no transparency, so a transparent pixel in the results can only come from
    // GreyLogo::displayed.
    QImage image(3, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 254, 252));
    image.setPixel(1, 0, qRgb(255, 146, 34));
    image.setPixel(2, 0, qRgb(0, 150, 30));  // 88.5 + 3.3 = 91.8: grey 92, stays
    image.setPixel(0, 1, qRgb(255, 0, 255)); // grey 105: the key
    image.setPixel(1, 1, qRgb(0, 150, 150)); // 88.5 + 16.5: the key's grey
    image.setPixel(2, 1, qRgb(200, 100, 0)); // 60 + 59 = 119
    return image;
}

TEST(GreyLogo, GreyAndTransparentColourAfterConversion)
{
    // After the image the flags are grey, transparent and auto size. The key colour is read at the
    // bottom left, which is (0, 1) in this image of two rows.
    const QImage shown = GreyLogo::displayed({fixture(), true, true, true});
    ASSERT_EQ(shown.size(), QSize(3, 2));
    EXPECT_EQ(shown.pixel(0, 0), qRgba(254, 254, 254, 255));
    EXPECT_EQ(shown.pixel(1, 0), qRgba(166, 166, 166, 255));
    EXPECT_EQ(shown.pixel(2, 0), qRgba(92, 92, 92, 255));
    EXPECT_EQ(qAlpha(shown.pixel(0, 1)), 0) << "the bottom-left colour is not drawn";
    EXPECT_EQ(qAlpha(shown.pixel(1, 1)), 0) << "nor a colour that turned into the same grey";
    EXPECT_EQ(shown.pixel(2, 1), qRgba(119, 119, 119, 255));

    const QImage opaque = GreyLogo::displayed({fixture(), true, false, true});
    EXPECT_EQ(opaque.pixel(0, 1), qRgba(105, 105, 105, 255)) << "without Transparent everything is drawn";

    const QImage colour = GreyLogo::displayed({fixture(), false, true, true});
    EXPECT_EQ(qAlpha(colour.pixel(0, 1)), 0) << "without grey the key is the original magenta";
    // Without the conversion this colour differs from magenta, so it stays; it is lost only when
    // both have become grey 105.
    EXPECT_EQ(colour.pixel(1, 1), qRgba(0, 150, 150, 255));
    EXPECT_EQ(colour.pixel(1, 0), qRgba(255, 146, 34, 255));

    // Settings without an image give a null result.
    EXPECT_TRUE(GreyLogo::displayed({}).isNull());
}

TEST(GreyLogo, DrawsAtItsOwnSizeOverWhatLiesBeneath)
{
    QWidget parent;
    parent.resize(20, 20);
    // The parent fills itself with one known grey, so a pixel of 55 inside the logo's area proves
    // that the parent shows through.
    parent.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(55, 55, 55));
    parent.setPalette(palette);
    GreyLogo logo(&parent, {fixture(), true, true, true});
    // From here pixel (x, y) of the logo lies at (4 + x, 5 + y) of the parent: the key pixel (0,
    // 1) at (4, 6), and the last one at (6, 6).
    logo.move(4, 5);
    EXPECT_EQ(logo.size(), QSize(3, 2)) << "AutoSize";
    EXPECT_EQ(parent.childAt(5, 5), nullptr) << "the logo does not react to the pointer";

    const QImage shot = parent.grab().toImage();
    EXPECT_EQ(shot.pixel(4, 5), qRgb(254, 254, 254));
    EXPECT_EQ(shot.pixel(4, 6), qRgb(55, 55, 55)) << "the background shows through the key colour";
    EXPECT_EQ(shot.pixel(6, 6), qRgb(119, 119, 119));

    // The second logo is created after the picture was taken, so it cannot cover the pixels
    // checked above.
    GreyLogo fixed(&parent, {fixture(), true, true, false});
    fixed.resize(10, 10);
    EXPECT_EQ(fixed.size(), QSize(10, 10)) << "without AutoSize the element keeps its own size";
}

} // namespace
