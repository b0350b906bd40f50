// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The main window on a screen of twice the density (run with QT_SCALE_FACTOR=2): the same
// layout at twice the pixels, pictures from their double drawings, lines at device resolution.
#include "GuiTest.h"
#include "MainWindow.h"

#include "FlatSpinEdit.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

namespace {

TEST(HighDpi, TheWindowKeepsItsLayoutAtTwiceTheSize)
{
    MainWindow form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_EQ(form.devicePixelRatio(), 2.0) << "run with QT_SCALE_FACTOR=2";
    EXPECT_EQ(form.size(), QSize(704, 529)) << "the layout is in device-independent pixels";
    EXPECT_EQ(guitest::child<QLabel>(form, "Image4")->pixmap().devicePixelRatio(), 2.0)
        << "the wordmark's double drawing";
    EXPECT_EQ(guitest::child<QLabel>(form, "Image4")->size(), QSize(303, 53));

    const QImage shot = form.grab().toImage();
    ASSERT_EQ(shot.size(), QSize(1408, 1058));
    // The 3-pixel outline along the right edge is 6 device pixels in one run, gradient before it.
    int firstWhite = -1, whites = 0;
    for (int x = 1390; x < 1408; ++x) {
        if (shot.pixel(x, 600) != qRgb(255, 255, 255)) continue;
        if (firstWhite < 0) firstWhite = x;
        ++whites;
    }
    EXPECT_EQ(whites, 6);
    EXPECT_GE(firstWhite, 1401);
    EXPECT_EQ(shot.pixel(firstWhite - 1, 600), qRgb(166, 166, 166));
    // The field's one-pixel border is two device pixels, the white ring inside it.
    const QPoint field = guitest::child<kit::FlatSpinEdit>(form, "EditCT")->geometry().topLeft() * 2;
    EXPECT_EQ(shot.pixel(field + QPoint(0, 10)), qRgb(0xA0, 0x96, 0x83));
    EXPECT_EQ(shot.pixel(field + QPoint(1, 10)), qRgb(0xA0, 0x96, 0x83));
    EXPECT_EQ(shot.pixel(field + QPoint(2, 10)), qRgb(255, 255, 255));
    // The region is the same set of logical pixels.
    EXPECT_TRUE(form.mask().contains(QPoint(703, 300)));
    EXPECT_FALSE(form.mask().contains(QPoint(3, 3)));
}

} // namespace
