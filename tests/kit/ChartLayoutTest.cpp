// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The chart layout as numbers: plot rectangle, depth, axis band, bar width, category centres,
// vertical scale, label skipping, ticks, grid and mark boxes; and the gradient bands.
#include "ChartLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

using kit::BarSeriesSettings;
using kit::ChartLayout;
using kit::ChartMetrics;
using kit::ChartSettings;
using kit::layoutChart;

constexpr int kLineHeight = 12; // both fonts
constexpr int kPadding = 10;
constexpr int kReserve = kLineHeight + 23;

ChartMetrics metrics(std::vector<int> labelWidths, std::vector<int> markWidths = {})
{
    ChartMetrics m;
    m.labelHeight = kLineHeight;
    m.markHeight = kLineHeight;
    m.markPadding = kPadding;
    m.labelWidths = std::move(labelWidths);
    m.markWidths = std::move(markWidths);
    if (m.markWidths.empty()) m.markWidths.assign(m.labelWidths.size(), 20);
    return m;
}

ChartLayout layout(QSize size, const std::vector<double>& values, const ChartMetrics& metrics)
{
    return layoutChart(size, ChartSettings(), BarSeriesSettings(), values, metrics);
}

const std::vector<double> kFive = {2, 0.5, 1, 1.4, 1};
const std::vector<int> kNarrow = {10, 10, 10, 10, 10};

TEST(ChartLayout, PlotDepthBarWidthAndCentres)
{
    const struct {
        const char* name;
        QSize size;
        int left, outerTop, right, top, depth, bottom, barWidth;
        std::vector<int> centres;
    } cases[] = {
        {"screen", {290, 177}, 9, 7, 278, 10, 3, 152, 34, {43, 93, 144, 194, 244}},
        {"report", {433, 233}, 13, 9, 415, 14, 5, 206, 50, {63, 138, 214, 290, 365}},
        {"margin tie rounds away, centre ties to even", {150, 60}, 5, 2, 143, 4, 2, 40, 18, {23, 48, 74, 100, 125}},
        {"depth tie rounds to even", {399, 233}, 12, 9, 383, 13, 4, 206, 46, {58, 128, 198, 267, 337}},
        {"bar width tie rounds to even", {300, 177}, 9, 7, 288, 10, 3, 152, 34, {43, 96, 148, 201, 254}},
    };
    for (const auto& c : cases) {
        const ChartLayout l = layout(c.size, kFive, metrics(kNarrow));
        EXPECT_EQ(l.left, c.left) << c.name;
        EXPECT_EQ(l.outerTop, c.outerTop) << c.name;
        EXPECT_EQ(l.right, c.right) << c.name;
        EXPECT_EQ(l.top, c.top) << c.name;
        EXPECT_EQ(l.depth, c.depth) << c.name;
        EXPECT_EQ(l.bottom, c.bottom) << c.name;
        EXPECT_EQ(l.labelTop, c.bottom + 6) << c.name;
        EXPECT_EQ(l.barWidth, c.barWidth) << c.name;
        EXPECT_EQ(l.centres, c.centres) << c.name;
    }
}

TEST(ChartLayout, PositiveValuesStandOnTheAxisWithRoomForTheTallestMark)
{
    const ChartLayout l = layout({290, 177}, kFive, metrics(kNarrow));
    EXPECT_EQ(l.zeroY, l.bottom);
    const int tops[] = {45, 125, 98, 77, 98}; // 1 maps to 98.5, which rounds to even
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(l.bars[i].front, QRect(l.centres[i] - 17, tops[i], 34, l.bottom - tops[i])) << i;
        EXPECT_EQ(l.bars[i].valueY, tops[i]) << i;
    }
    EXPECT_EQ(l.bars[0].front.top(), l.top + kReserve);

    // The tallest mark: 20 pixels of arrow above the bar, its box above that, all at half depth.
    const kit::ChartMark& m = l.marks[0];
    const int boxWidth = 20 + kPadding + 2;
    EXPECT_EQ(m.box, QRect(43 - boxWidth / 2 + 1, 45 - 20 - (kLineHeight + 2) + 1 - 1, boxWidth, kLineHeight + 2));
    EXPECT_EQ(m.box.bottom(), 45 - 20 - 1);
    EXPECT_EQ(m.arrow, QRect(44, 45 - 19 - 1, 1, 20));
    EXPECT_EQ(m.textTopLeft, QPoint(m.box.left() + (boxWidth - 20) / 2, m.box.top() + 1));
    EXPECT_GE(m.box.top(), l.outerTop) << "the mark fits inside the plot";
}

TEST(ChartLayout, NegativeValueHangsBelowTheZeroLine)
{
    const ChartLayout l = layout({290, 177}, {1, -0.5, 1, 1, 1}, metrics(kNarrow));
    // 1 at Top + M = 45, -0.5 at Bottom - M = 117, zero two thirds of the way down.
    EXPECT_EQ(l.zeroY, 93);
    EXPECT_EQ(l.bars[0].front, QRect(26, 45, 34, 93 - 45));
    EXPECT_EQ(l.bars[1].front, QRect(76, 93, 34, 117 - 93));
    EXPECT_EQ(l.bars[1].valueY, 117);
    // The box starts 21 rows below the bar's end, the arrow joins them; both at half depth.
    EXPECT_EQ(l.marks[1].box.top(), 117 + 21 - 1);
    EXPECT_EQ(l.marks[1].arrow, QRect(93 + 1, 117 - 1, 1, 21));
    EXPECT_LT(l.marks[1].box.bottom(), l.bottom) << "the reserve keeps the box above the axis line";
}

TEST(ChartLayout, ZeroAndDegenerateValues)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    {
        const ChartLayout l = layout({290, 177}, {1, 0, 1, 1, 1}, metrics(kNarrow));
        EXPECT_EQ(l.bars[1].front, QRect(76, l.bottom, 34, 0)) << "no height, on the zero line";
        EXPECT_EQ(l.marks[1].box.bottom(), l.bottom - 20 - 1);
    }
    {
        const ChartLayout l = layout({290, 177}, {0, 0, 0, 0, 0}, metrics(kNarrow));
        EXPECT_EQ(l.zeroY, l.bottom);
        for (const auto& bar : l.bars) EXPECT_EQ(bar.front.height(), 0);
    }
    {
        const ChartLayout l =
            layout({290, 177}, {2, nan, 1, std::numeric_limits<double>::infinity(), 1}, metrics(kNarrow));
        EXPECT_FALSE(l.bars[1].shown);
        EXPECT_FALSE(l.marks[1].shown);
        EXPECT_FALSE(l.bars[3].shown);
        EXPECT_EQ(l.bars[0].front.top(), l.top + kReserve) << "the scale comes from the finite values";
        EXPECT_EQ(l.centres.size(), 5u) << "the point keeps its place";
    }
    {
        const double big = std::numeric_limits<double>::max();
        const ChartLayout l = layout({290, 177}, {big, -big, 0, 0, 0}, metrics(kNarrow));
        EXPECT_EQ(l.bars[0].valueY, l.top + kReserve);
        EXPECT_EQ(l.bars[1].valueY, l.bottom - kReserve);
    }
    for (QSize tiny : {QSize(0, 0), QSize(3, 2), QSize(40, 20)}) {
        const ChartLayout l = layout(tiny, kFive, metrics(kNarrow));
        for (const auto& bar : l.bars) {
            EXPECT_GE(bar.front.width(), 0) << tiny.width();
            EXPECT_GE(bar.front.height(), 0) << tiny.width();
        }
    }
}

TEST(ChartLayout, LabelSkipping)
{
    // Screen centres 43, 93, 144, 194, 244. The first label keeps half its width; a later one
    // (width + width div 5) div 2, and must be that plus the previous extent away.
    const struct {
        const char* name;
        std::vector<int> widths;
        std::vector<int> drawn;
    } cases[] = {
        {"all fit", {34, 54, 32, 39, 38}, {0, 1, 2, 3, 4}},
        {"second just fits: 17 + 33 = 50", {34, 55, 10, 10, 10}, {0, 1, 2, 3, 4}},
        {"second one pixel too wide: 17 + 34", {34, 57, 10, 10, 10}, {0, 2, 3, 4}},
        {"a wider first label pushes the second out", {36, 55, 10, 10, 10}, {0, 2, 3, 4}},
        {"measured from the last drawn label, not a skipped one", {34, 70, 80, 10, 10}, {0, 2, 4}},
    };
    for (const auto& c : cases) {
        const ChartLayout l = layout({290, 177}, kFive, metrics(c.widths));
        std::vector<int> drawn;
        for (const auto& label : l.labels) drawn.push_back(label.index);
        EXPECT_EQ(drawn, c.drawn) << c.name;
        for (const auto& label : l.labels) EXPECT_EQ(label.left, l.centres[label.index] - c.widths[label.index] / 2);
    }
}

TEST(ChartLayout, MinorTicksAndGridFollowTheDrawnLabels)
{
    {
        const ChartLayout l = layout({290, 177}, kFive, metrics(kNarrow));
        // Three between each pair; outside, those strictly inside (9, 278): 5 and 282 are not.
        const std::vector<int> expected = {18, 31, 55, 68, 81, 106, 119, 131, 156, 169, 182, 206, 219, 232, 256, 269};
        EXPECT_EQ(l.minorTicks, expected);

        // Label 0's grid line: every other pixel at x = 43 + 3 from the outer top down to three
        // rows above the axis, then on along the floor towards (43, axis).
        const auto has = [&](int x, int y) {
            return std::find(l.gridDots.begin(), l.gridDots.end(), QPoint(x, y)) != l.gridDots.end();
        };
        EXPECT_TRUE(has(46, 7));
        EXPECT_FALSE(has(46, 8));
        EXPECT_TRUE(has(46, 149));
        EXPECT_FALSE(has(46, 150));
        EXPECT_TRUE(has(44, 151));
        EXPECT_FALSE(has(45, 150));
        EXPECT_FALSE(has(43, 152));
    }
    {
        const ChartLayout l = layout({290, 177}, kFive, metrics({34, 70, 10, 10, 10}));
        EXPECT_EQ(std::count(l.minorTicks.begin(), l.minorTicks.end(), 68), 1) << "a quarter of 43..144";
        for (const QPoint& dot : l.gridDots) EXPECT_NE(dot.x(), 93 + 3) << "the skipped label has no grid line";
        EXPECT_EQ(l.gridDots.size(), 4u * 73) << "four grid lines of 143 + 3 pixels, every other one";
    }
}

TEST(GradientBands, FromThePointColourAtTheBottomToWhiteOnTop)
{
    const QColor orange(255, 128, 0);
    const auto bands = kit::gradientBands(100, orange, Qt::white);
    ASSERT_EQ(bands.size(), 100u);
    EXPECT_EQ(bands.front().top, 99);
    EXPECT_EQ(bands.front().colour, orange);
    EXPECT_EQ(bands.back().top, 0);
    EXPECT_EQ(bands.back().colour, QColor(Qt::white));
    EXPECT_EQ(bands[50].colour, QColor(255, 192, 129)); // 128 + 64.14, 0 + 128.79

    // Taller than 256: 256 bands that still cover every row exactly once.
    const auto tall = kit::gradientBands(300, orange, Qt::white);
    ASSERT_EQ(tall.size(), 256u);
    int covered = 300;
    for (const auto& band : tall) {
        EXPECT_EQ(band.top + band.height, covered);
        covered = band.top;
    }
    EXPECT_EQ(covered, 0);

    EXPECT_EQ(kit::gradientBands(3, QColor(130, 0, 0), Qt::white)[1].colour.red(), 193) << "62.5 rounds away";
    ASSERT_EQ(kit::gradientBands(1, orange, Qt::white).size(), 1u);
    EXPECT_EQ(kit::gradientBands(1, orange, Qt::white)[0].colour, orange);
    EXPECT_TRUE(kit::gradientBands(0, orange, Qt::white).empty());
}

} // namespace
