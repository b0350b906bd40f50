// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The report kit's geometry as numbers, and what its elements leave on a page, painted into an
// image of 254 dots per inch so that one pixel is a tenth of a millimetre.
#include "Report.h"
#include "BarChartPainting.h"
#include "NumberSymbols.h"
#include "ReportChart.h"
#include "ReportImage.h"
#include "ReportLabel.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

namespace {

using kit::ReportPageMap;
using kit::ReportRect;

// There are 254 tenths of a millimetre in an inch, so a position is tenths × dpi / 254, rounded,
// less the offset. 565.7 × 1200 / 254 = 2672.6 gives 2673; 10 × 300 / 254 = 11.8 gives 12, and 12
// - 50 = -38. At 3 dpi, 127 tenths fall exactly on 1.5, which tests the rounding of halves.
TEST(ReportPageMap, PositionsBecomePrinterPixelsRelativeToTheSheetEdge)
{
    const struct {
        const char* name;
        ReportPageMap map;
        double tenths;
        int x;
        int y;
    } rows[] = {
        {"1200 dpi, a rule's left end", {1200, 1200, 0, 0}, 565.7, 2673, 2673},
        {"1200 dpi, the band's corner", {1200, 1200, 0, 0}, 100, 472, 472},
        {"600 by 300 dpi", {600, 300, 0, 0}, 2540, 6000, 3000},
        {"offsets come off the scaled position", {300, 300, 50, 71}, 100, 118 - 50, 118 - 71},
        {"before the printable edge", {300, 300, 50, 50}, 10, -38, -38},
        {"a half rounds away from zero", {3, 3, 0, 0}, 127, 2, 2},
        {"a negative half too", {3, 3, 0, 0}, -127, -2, -2},
        {"screen resolution", {96, 96, 0, 0}, 1145.6, 433, 433},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.map.x(row.tenths), row.x) << row.name;
        EXPECT_EQ(row.map.y(row.tenths), row.y) << row.name;
    }
    // A rectangle ends where its far edges fall, not at its rounded size: 1923.0 and 190.0 tenths.
    const ReportPageMap map{1200, 1200, 0, 0};
    // The right edge is 1923.0 × 1200 / 254 = 9085.04, so 9085, and the width is what remains
    // after the left edge, 2673. Two rectangles that meet at the same tenth thus share their edge,
    // without gap or overlap.
    EXPECT_EQ(map.rect({565.7, 184.7, 1357.3, 5.3}), QRect(2673, 873, 9085 - 2673, 898 - 873));
}

// The offsets are the unprintable margins in device pixels. 14 points are 14 / 72 inch, which at
// 1200 dpi makes 233.3, so 233; 28 points make 466.7, so 467.
TEST(ReportPageMap, ReadFromAPageDeviceSetUpForAJob)
{
    const struct {
        const char* name;
        QMarginsF unprintable; // millimetres
        int offsetX;
        int offsetY;
    } rows[] = {
        {"a printer that reaches the whole sheet", {0, 0, 0, 0}, 0, 0},
        // The toolkit keeps margins in whole points: 5 mm is 14 pt, 10 mm 28 pt.
        {"5 mm on the left, 10 mm on top", {5, 10, 3, 4}, 233, 467},
    };
    for (const auto& row : rows) {
        // Declared before the writer, which still writes to it when it is destroyed.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter device(&buffer);
        device.setResolution(1200);
        device.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, row.unprintable, QPageLayout::Millimeter));
        const ReportPageMap map = ReportPageMap::of(device);
        EXPECT_EQ(map.dpiX, 1200) << row.name;
        EXPECT_EQ(map.dpiY, 1200) << row.name;
        EXPECT_EQ(map.offsetX, row.offsetX) << row.name;
        EXPECT_EQ(map.offsetY, row.offsetY) << row.name;
    }
}

// A picture's natural size counts 96 pixels to the inch: 140 × 254 / 96 = 370.4 and 1044 × 254 /
// 96 = 2762.3, hence 370 × 2762.
TEST(ReportImage, PictureKeepsItsNaturalSizeCentredInItsArea)
{
    // A 140 × 1044 picture in a 37.57 × 285.49 mm area at (10, 10) mm.
    const ReportPageMap map{254, 254, 0, 0};
    const QRect area = map.rect({100, 100, 375.7, 2854.9});
    const QRect centred = kit::ReportImage::placement(area, QSize(140, 1044), map, true);
    EXPECT_EQ(centred.size(), QSize(370, 2762)); // 37.04 × 276.23 mm
    // The area is 376 × 2855 pixels from (100, 100). Half the room left is 3 across and 46.5 down,
    // cut to 46, which gives (103, 146).
    EXPECT_EQ(centred.topLeft(), QPoint(103, 146));
    EXPECT_EQ(kit::ReportImage::placement(area, QSize(140, 1044), map, false).topLeft(), area.topLeft());
    // Larger than its area: still centred, and the painter's clip cuts it.
    EXPECT_EQ(kit::ReportImage::placement(QRect(0, 0, 100, 100), QSize(96, 96), map, true), QRect(-77, -77, 254, 254));
}

// A white sheet of 254 dpi, so that points resolve as on paper.
QImage blankSheet(QSize size)
{
    QImage sheet(size, QImage::Format_RGB32);
    // 10000 dots per metre are 254 per inch. Fonts sized in points take their height from this: 12
    // points come to about 42 pixels.
    sheet.setDotsPerMeterX(10000);
    sheet.setDotsPerMeterY(10000);
    sheet.fill(Qt::white);
    return sheet;
}

// The threshold leaves out light backgrounds: the yellow used below has a grey value of 215 and
// does not count as ink, black text does.
QRect inkBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
    return box;
}

// Works in the two steps of a real print: print() returns a function that holds what is to be
// drawn, and that function then draws with the painter and map it is given. The painter ends with
// this function, so the caller can read the sheet.
void paintInto(QImage& sheet, const kit::ReportElement& element, const ReportPageMap& map)
{
    const kit::ReportPaint paint = element.print();
    QPainter painter(&sheet);
    paint(painter, map);
}

TEST(ReportLabel, WrapsAtItsWidthAndIsCutAtItsHeight)
{
    const ReportPageMap map{254, 254, 0, 0};
    kit::ReportLabelSettings settings;
    settings.pointSize = 12;
    settings.textColour = QColor(Qt::black);
    settings.background = QColor(255, 255, 0);
    const QString text = QStringLiteral("Cholest\u00e9rol LDL Friedewald");

    const struct {
        const char* name;
        // At 12 points a line is roughly 50 pixels high, so a height of 150 has room for a second
        // line and a height of 50 does not.
        ReportRect rect;
        bool wordWrap;
        bool inkBelowFirstLine;
    } rows[] = {
        {"one line fits", {10, 10, 800, 150}, true, false},
        {"wrapped onto a second line", {10, 10, 300, 150}, true, true},
        {"wrapped but cut at one line", {10, 10, 300, 50}, true, false},
        {"not wrapped: cut at the width", {10, 10, 300, 150}, false, false},
    };
    for (const auto& row : rows) {
        settings.wordWrap = row.wordWrap;
        const kit::ReportLabel label(QStringLiteral("L"), row.rect, settings, text);
        QImage sheet = blankSheet(QSize(900, 200));
        paintInto(sheet, label, map);
        const QRect area = map.rect(row.rect);
        const QRect ink = inkBox(sheet);
        // Without ink the box is empty and the position checks below would say nothing about the
        // text.
        ASSERT_FALSE(ink.isEmpty()) << row.name;
        EXPECT_TRUE(area.contains(ink)) << row.name;
        EXPECT_LT(ink.top(), area.top() + 15) << row.name; // top-aligned
        // Ink more than 60 pixels below the top can only come from a second line.
        EXPECT_EQ(ink.bottom() > area.top() + 60, row.inkBelowFirstLine) << row.name;
        EXPECT_EQ(sheet.pixelColor(area.bottomRight()), QColor(255, 255, 0)) << row.name; // its background
        // QRect's bottomRight is the last pixel inside, so one step further diagonally is the
        // first outside, where the sheet must still be white.
        EXPECT_EQ(sheet.pixelColor(area.bottomRight() + QPoint(1, 1)), QColor(Qt::white)) << row.name;
    }
}

TEST(ReportLabel, AlignsHorizontally)
{
    const ReportPageMap map{254, 254, 0, 0};
    const ReportRect rect{0, 0, 600, 60};
    for (auto alignment : {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight}) {
        kit::ReportLabelSettings settings;
        settings.pointSize = 12;
        settings.bold = true;
        settings.horizontalAlignment = alignment;
        QImage sheet = blankSheet(QSize(600, 60));
        paintInto(sheet, kit::ReportLabel(QStringLiteral("L"), rect, settings, QStringLiteral("1,34")), map);
        const QRect ink = inkBox(sheet);
        ASSERT_FALSE(ink.isEmpty()) << alignment;
        // The gap the text leaves on its left and on its right.
        const int left = ink.left();
        // The sheet is 600 pixels wide, so its last column is 599.
        const int right = 599 - ink.right();
        switch (alignment) {
        case Qt::AlignLeft:
            EXPECT_LT(left, 8);
            break;
        case Qt::AlignRight:
            EXPECT_LT(right, 8);
            break;
        default:
            // Centred text need not split the room evenly to the pixel, as glyphs have side
            // bearings; 8 pixels are 0.8 mm.
            EXPECT_NEAR(left, right, 8);
            break;
        }
    }
}

TEST(ReportChart, DrawsItsValuesAtItsOwnSizeScaledIntoItsArea)
{
    kit::ReportChart area(QStringLiteral("C"), {100, 50, 866, 466}, kit::ReportChartSettings{}); // 433 × 233 at 2:1
    const std::vector<kit::ChartPoint> points = {{2, QStringLiteral("CT"), QColor(255, 128, 0)},
                                                 {-1, QStringLiteral("HDL"), QColor(136, 0, 0)}};
    area.setChart({}, {}, points);
    // The same layout computed apart, at the chart's own size, tells where the bars should be. It
    // needs the same points and number symbols as the chart, or the positions would not match.
    const kit::ChartLayout layout = kit::layoutBarChart({}, {}, points, kit::currentNumberSymbols(), QSize(433, 233));
    const ReportPageMap map{254, 254, 0, 0};
    QImage sheet = blankSheet(QSize(1100, 600));
    // Blue instead of white, so that the chart's white background and the limit of its area can be
    // told from the sheet.
    sheet.fill(Qt::blue);
    const kit::ReportPaint paint = area.print();
    // Changing the chart after its band was printed leaves the page as it was.
    area.setChart({}, {}, {});
    {
        QPainter painter(&sheet);
        paint(painter, map);
    }
    const QPoint origin = map.rect(area.rect()).topLeft();
    for (std::size_t i = 0; i < 2; ++i) {
        const QRect front = layout.bars[i].front;
        // A layout position is doubled and moved to the area's corner. The point is taken near the
        // bottom of the bar's front face, halfway across.
        const QPoint at = origin + 2 * QPoint(front.center().x(), front.bottom() - 1);
        const QColor seen = sheet.pixelColor(at);
        // The first bar's red is 255 and the second's 136; the limits sit a little below each to
        // allow for scaling.
        EXPECT_GT(seen.red(), i == 0 ? 240 : 120) << i;
        EXPECT_LT(seen.blue(), 40) << i;
    }
    EXPECT_EQ(sheet.pixelColor(origin), QColor(Qt::white));
    // The area is 866 × 466 pixels, so (865, 465) is its last pixel and (866, 466) the first
    // beyond it.
    EXPECT_EQ(sheet.pixelColor(origin + QPoint(865, 465)), QColor(Qt::white));
    EXPECT_EQ(sheet.pixelColor(origin + QPoint(866, 466)), QColor(Qt::blue)); // clipped to its area
    EXPECT_EQ(sheet.pixelColor(origin - QPoint(1, 1)), QColor(Qt::blue));
}

TEST(ReportChart, KeepsTheNumberSymbolsInForceWhenItsBandWasPrinted)
{
    // The symbols are shared by the whole program, so they are put back at the end; a failed
    // EXPECT does not stop the test before that.
    const kit::NumberSymbols saved = kit::currentNumberSymbols();
    kit::NumberSymbols comma, point;
    comma.decimalSeparator = ',';
    point.decimalSeparator = '.';
    kit::ReportChart area(QStringLiteral("C"), {0, 0, 433, 233}, kit::ReportChartSettings{});
    // The value needs decimals: a whole number would show no separator and both images could be
    // equal.
    area.setChart({}, {}, {{1.25, QStringLiteral("A"), QColor(255, 128, 0)}});
    const ReportPageMap map{254, 254, 0, 0}; // one tenth of a millimetre per pixel: the chart at 1:1
    const auto paintNow = [&](const kit::ReportPaint& paint) {
        QImage sheet = blankSheet(QSize(440, 240));
        QPainter painter(&sheet);
        paint(painter, map);
        return sheet;
    };

    kit::setNumberSymbols(comma);
    // Taken once and painted twice, before and after the symbols change.
    const kit::ReportPaint takenWithComma = area.print();
    const QImage withComma = paintNow(takenWithComma);
    kit::setNumberSymbols(point);
    const QImage withPoint = paintNow(area.print());
    // Shows that the separator does alter the image; without this, the next check could pass
    // whatever symbols were used.
    EXPECT_NE(withComma, withPoint) << "the mark 1,25 differs from 1.25";
    EXPECT_EQ(paintNow(takenWithComma), withComma) << "painted after the change, still with the comma";
    kit::setNumberSymbols(saved);
}

} // namespace
