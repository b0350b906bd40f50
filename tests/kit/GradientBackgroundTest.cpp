// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The gradient bands of both windows, the vertical direction, and the background widget.
#include "GradientBackground.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QSet>
#include <QWidget>

namespace {

using kit::GradientBackground;
using kit::GradientDirection;
using kit::GradientSettings;

// Reading the red channel is enough for pictures whose three channels are equal, which
// MainWindowDarkToLight checks for its first row.
int grey(const QImage& image, int x, int y)
{
    return qRed(image.pixel(x, y));
}

// Each column is compared with its own top pixel. Once this holds, the tests need to look at row 0
// only.
bool columnsAreUniform(const QImage& image)
{
    for (int x = 0; x < image.width(); ++x)
        for (int y = 1; y < image.height(); ++y)
            if (image.pixel(x, y) != image.pixel(x, 0)) return false;
    return true;
}

struct ColumnCase {
    int column, grey;
    const char* why;
};

TEST(GradientPicture, MainWindowDarkToLight)
{
    // The width is divided into 256 bands of 704 / 256 = 2.75 columns, and band n has the grey 55
    // + n * 111 / 255. Band 6 starts at 6 * 2.75 = 16.5, so at column 17, with 55 + 2.61, rounded
    // to 58.
    const QImage picture = GradientBackground::buildPicture({704, 529}, {QColor(0x373737), QColor(0xA6A6A6)});
    ASSERT_EQ(picture.size(), QSize(704, 529));
    EXPECT_TRUE(columnsAreUniform(picture));

    const ColumnCase cases[] = {
        {0, 55, "band 0 is the start colour"},
        {5, 55, "band 1 (columns 3 to 5) rounds 0.435 down"},
        {6, 56, "band 2 starts at 5.5 rounded up"},
        {16, 57, "band 5"},
        {17, 58, "band 6 starts at 16.5 rounded away from zero, not to the even 16"},
        {703, 166, "band 255 is the end colour"},
    };
    for (const auto& c : cases) EXPECT_EQ(grey(picture, c.column, 0), c.grey) << c.why;

    // From one band to the next the grey rises by 111 / 255, less than one level, so none of the
    // 112 levels can be skipped.
    QSet<int> levels;
    for (int x = 0; x < 704; ++x) {
        const QRgb p = picture.pixel(x, 0);
        EXPECT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << "column " << x;
        if (x > 0) {
            EXPECT_GE(grey(picture, x, 0), grey(picture, x - 1, 0)) << "column " << x;
        }
        levels.insert(qRed(p));
    }
    EXPECT_EQ(levels.size(), 166 - 55 + 1) << "every grey level from 55 to 166 shows";
}

TEST(GradientPicture, AboutWindowLightToDark)
{
    // Here a band is 404 / 256 = 1.578 columns wide, so some bands get one column and others two.
    // Band 32 starts at 50.5, so column 50 still shows band 31 with 166 - 13.49, rounded to 153.
    const QImage picture = GradientBackground::buildPicture({404, 239}, {QColor(0xA6A6A6), QColor(0x373737)});
    EXPECT_TRUE(columnsAreUniform(picture));
    const ColumnCase cases[] = {
        {0, 166, "start colour"},
        {2, 166, "band 1: -0.435 rounds to zero"},
        {3, 165, "band 2: -0.87 rounds to -1"},
        {50, 153, "band 31"},
        {51, 152, "band 32 starts at 50.5 rounded away from zero"},
        {403, 55, "end colour"},
    };
    for (const auto& c : cases) EXPECT_EQ(grey(picture, c.column, 0), c.grey) << c.why;
}

TEST(GradientPicture, VerticalBandsAndSeparateChannels)
{
    // 512 rows give two rows per band, and the channels differ by 255, so each band moves red down
    // by one and green up by one. Blue is equal at both ends and must stay 10.
    GradientSettings settings{QColor(255, 0, 10), QColor(0, 255, 10), GradientDirection::Vertical};
    const QImage picture = GradientBackground::buildPicture({3, 512}, settings);
    for (int y = 0; y < 512; ++y)
        for (int x = 1; x < 3; ++x) ASSERT_EQ(picture.pixel(x, y), picture.pixel(0, y)) << "row " << y;
    EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 0, 10));
    EXPECT_EQ(picture.pixel(0, 1), qRgb(255, 0, 10)) << "two rows per band";
    EXPECT_EQ(picture.pixel(0, 2), qRgb(254, 1, 10));
    EXPECT_EQ(picture.pixel(0, 511), qRgb(0, 255, 10));

    // A size without area gives a null picture.
    EXPECT_TRUE(GradientBackground::buildPicture({0, 10}, settings).isNull());
}

TEST(GradientWidget, LiesBeneathAndCopiesThePicture)
{
    QWidget form;
    form.resize(704, 529);
    QLabel above(QStringLiteral("x"), &form);
    above.setGeometry(10, 10, 20, 20);
    above.setStyleSheet(QStringLiteral("background: red"));
    // The background is made after the label on purpose: a new child normally lies on top of its
    // older siblings, so it has to place itself beneath them.
    GradientBackground gradient(&form, {QColor(0x373737), QColor(0xA6A6A6)});

    EXPECT_EQ(gradient.geometry(), form.rect());
    EXPECT_TRUE(gradient.isVisibleTo(&form));
    // The background covers this point, so a null result means that it lets the mouse through.
    EXPECT_EQ(form.childAt(100, 100), nullptr) << "presses go to the window, not the background";

    QImage shot = form.grab().toImage();
    EXPECT_EQ(shot.pixel(16, 100), qRgb(57, 57, 57));
    EXPECT_EQ(shot.pixel(17, 100), qRgb(58, 58, 58));
    EXPECT_EQ(shot.pixel(703, 528), qRgb(166, 166, 166));
    EXPECT_EQ(shot.pixel(15, 15), qRgb(255, 0, 0)) << "an element created earlier stays above it";
    // What it copies onto the window is the whole picture, pixel for pixel.
    const QImage whole = GradientBackground::buildPicture(form.size(), {QColor(0x373737), QColor(0xA6A6A6)});
    // Images of different formats do not compare equal, so the grabbed one is converted before the
    // comparison.
    const QImage painted = gradient.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(painted, whole);

    // A later size change stretches the picture built at the start instead of rebuilding it.
    const qint64 built = gradient.picture().cacheKey();
    // Qt holds back the resize event of a hidden widget until it is shown, so the form is shown
    // before its size changes.
    form.show();
    form.resize(1408, 529);
    EXPECT_EQ(gradient.geometry(), form.rect());
    // An unchanged cache key means that the same image data is still in use.
    EXPECT_EQ(gradient.picture().cacheKey(), built);
    shot = form.grab().toImage();
    // At twice the width, column 16 of the picture covers 32 and 33, and column 17 starts at 34. A
    // picture rebuilt for 1408 would have its bands laid out anew.
    EXPECT_EQ(shot.pixel(33, 300), qRgb(57, 57, 57));
    EXPECT_EQ(shot.pixel(34, 300), qRgb(58, 58, 58));
}

TEST(GradientWidget, NotVisibleShowsNoPicture)
{
    QWidget form;
    form.resize(50, 50);
    GradientSettings settings{QColor(0x373737), QColor(0xA6A6A6)};
    settings.visible = false;
    GradientBackground gradient(&form, settings);
    // The form itself is not shown, so isVisible() would be false in either case. isVisibleTo asks
    // whether the background would show together with the form.
    EXPECT_FALSE(gradient.isVisibleTo(&form));
}

} // namespace
