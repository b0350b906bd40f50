// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The main window's frame and look: region, gradient, outline, grey logo, mail link, mover.
#include "GuiTest.h"
#include "MainWindow.h"
#include "RegionSpans.h"

#include "FlatSpinEdit.h"
#include "GreyLogo.h"
#include "LinkLabel.h"
#include "WindowMover.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QTest>

namespace {

class MainWindowLook : public ::testing::Test {
protected:
    // A failed ASSERT here makes the framework skip the test body, so no test reads pixels from a
    // window that was not exposed.
    void SetUp() override
    {
        m_form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_form));
    }
    QImage rendered()
    {
        // RGB32 pixels read back with full alpha, which lets them be compared directly with
        // qRgb(). Pixels outside the region keep the pure green of the fill.
        QImage image(m_form.size(), QImage::Format_RGB32);
        image.fill(Qt::green);
        // grab() would ignore the region; render() places the region's corner at the offset given.
        m_form.render(&image, m_form.mask().boundingRect().topLeft(), m_form.mask());
        return image;
    }
    MainWindow m_form;
};

TEST_F(MainWindowLook, RegionIsThePlatformsRoundedBox)
{
    const QRegion expected = guitest::readRegionSpans(QStringLiteral("region_main_box.spans"));
    // The symmetric difference of two regions is empty only when they cover exactly the same
    // pixels.
    EXPECT_TRUE((m_form.mask() ^ expected).isEmpty());
    EXPECT_TRUE(m_form.mask().contains(QPoint(703, 300)));
    EXPECT_FALSE(m_form.mask().contains(QPoint(704, 300)));
    EXPECT_FALSE(m_form.mask().contains(QPoint(3, 3)));
}

TEST_F(MainWindowLook, GradientOutlineAndCutCorners)
{
    // Row 300 crosses the straight sides, away from the rounded corners. On the left only column 2
    // of the outline is checked as white, column 0 lying outside the region; on the right columns
    // 701 to 703 are all white.
    const QImage img = rendered();
    EXPECT_EQ(img.pixel(0, 300), qRgb(0, 255, 0)) << "outside the region nothing is drawn";
    EXPECT_EQ(img.pixel(2, 300), qRgb(255, 255, 255)) << "innermost line of the outline on the left";
    EXPECT_EQ(img.pixel(3, 300), qRgb(55, 55, 55)) << "band 0, the start colour";
    EXPECT_EQ(img.pixel(703, 300), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(701, 300), qRgb(255, 255, 255)) << "all three lines show on the right";
    EXPECT_EQ(img.pixel(700, 300), qRgb(166, 166, 166)) << "band 255, the end colour";
    EXPECT_EQ(img.pixel(350, 528), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(350, 526), qRgb(255, 255, 255)) << "all three lines show along the bottom";
    // Two rows of one column have the same colour because the gradient runs from left to right.
    // Column 350 passes just beside the wordmark, which ends at column 344.
    EXPECT_EQ(img.pixel(350, 525), img.pixel(350, 30)) << "then the gradient";
    EXPECT_EQ(img.pixel(300, 2), qRgb(255, 255, 255)) << "only the innermost line at the top";
    EXPECT_EQ(img.pixel(300, 3), img.pixel(300, 30));
}

TEST_F(MainWindowLook, LogoIsGreyAndStandsOnTheGradient)
{
    const QImage img = rendered();
    // The logo's box starts at (598, 14) and is 70 pixels wide, so this point is in its middle
    // column, eight rows down.
    const QRgb top = img.pixel(598 + 35, 14 + 8);
    EXPECT_EQ(qRed(top), qGreen(top));
    EXPECT_EQ(qGreen(top), qBlue(top));
    EXPECT_GT(qRed(top), 220) << "near white at the top of the disc";
    const QRgb corner = img.pixel(599, 15);
    // Row 131 is in the same column but below the logo, which ends at row 83. Equal colours mean
    // the logo's corner lets the gradient through.
    EXPECT_EQ(corner, img.pixel(599, 131)) << "the converted magenta is transparent: the gradient shows";
}

TEST_F(MainWindowLook, PicturesAndCaptionsAtTheirPlaces)
{
    EXPECT_EQ(guitest::child<QLabel>(m_form, "Image4")->geometry(), QRect(42, 24, 303, 53));
    EXPECT_EQ(guitest::child<kit::GreyLogo>(m_form, "ImageColorizer1")->geometry(), QRect(598, 14, 70, 70));
    const auto* title = m_form.findChild<QLabel*>(QStringLiteral("Label21"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->geometry(), QRect(42, 84, 295, 25));
    // The blank at the end belongs to the caption: the comparison is exact.
    EXPECT_EQ(title->text(), QString::fromUtf8("Calculer le LDL cholest\u00e9rol "));
    EXPECT_EQ(title->font().pixelSize(), 24);
}

TEST_F(MainWindowLook, MailLinkFitsItsBoxAndOpensOnce)
{
    kit::LinkLabel* link = guitest::child<kit::LinkLabel>(m_form, "AsUrlLabel2");
    EXPECT_EQ(link->geometry(), QRect(237, 488, 229, 25));
    // Measured with the link's own font, so a wider substitute font that overflows the 229-pixel
    // box fails here.
    EXPECT_LE(QFontMetrics(link->look().font).horizontalAdvance(link->look().text), 229);
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);

    QStringList opened;
    // Replaces the real opening, so the click records its target and starts no mail program.
    link->opener = [&](const QString& target) { opened << target; };
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(20, 12));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].startsWith("mailto:"));
    // "mailto:" is seven characters long; what follows must be the address shown in the link.
    EXPECT_EQ(opened[0].mid(7), link->look().text);
}

TEST_F(MainWindowLook, DraggingTheSurfaceMovesTheWindowButNotFromAField)
{
    // Test events hold down no real mouse button, so the mover is told that the button is down.
    // The fixed screen and the absent task bar keep the result independent of the desktop the test
    // runs on.
    guitest::child<kit::WindowMover>(m_form, "Magnetic1")->leftButtonDown = [] { return true; };
    guitest::child<kit::WindowMover>(m_form, "Magnetic1")->screenRect = [] { return QRect(0, 0, 1920, 1080); };
    guitest::child<kit::WindowMover>(m_form, "Magnetic1")->taskBar = [] { return std::optional<QRect>(); };
    m_form.move(500, 300);

    QTest::mousePress(guitest::child<kit::FlatSpinEdit>(m_form, "EditCT"), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(guitest::child<kit::FlatSpinEdit>(m_form, "EditCT"), QPoint(60, 40));
    QTest::mouseRelease(guitest::child<kit::FlatSpinEdit>(m_form, "EditCT"), Qt::LeftButton, {}, QPoint(60, 40));
    EXPECT_EQ(m_form.pos(), QPoint(500, 300)) << "a press on a value field never moves the window";

    QTest::mousePress(&m_form, Qt::LeftButton, {}, QPoint(300, 20));
    QTest::mouseMove(&m_form, QPoint(330, 40));
    // The pointer went from (300, 20) to (330, 40), so the window moves by (30, 20) from (500,
    // 300). This is checked before the release: the window follows during the drag.
    EXPECT_EQ(m_form.pos(), QPoint(530, 320));
    QTest::mouseRelease(&m_form, Qt::LeftButton, {}, QPoint(330, 40));
}

} // namespace
