// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The chart widget and the one painting path it shares with the report: its pixels at the screen
// size, the mark texts in the locale, one paint per refill, the same pixels from the values alone,
// painting through any painter, and what reaches the screen after any change matching a fresh paint.
#include "BarChart.h"
#include "BarChartPainting.h"
#include "ChartPixels.h"
#include "NumberSymbols.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using guitest::freshPaint;
using guitest::onScreen;
using kit::BarChart;

// Colours are given as opaque integer channels, so a pixel read back from an RGB32 image compares
// equal to them exactly, with no tolerance needed.
const QColor kOrange(255, 128, 0);
const QColor kSalmon(255, 128, 128);
const QColor kDarkRed(136, 0, 0);
const QColor kGrey(128, 128, 128);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);

// Number symbols are shared by the whole process, so each test starts from a decimal comma and
// puts back what it found. A test may therefore switch the symbols midway and leave them switched.
class ChartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before the call that sets the French symbols; saved afterwards, TearDown would
        // put the comma back instead of the symbols found here.
        m_saved = kit::currentNumberSymbols();
        kit::NumberSymbols french;
        french.decimalSeparator = ',';
        french.thousandSeparator = QStringLiteral("\u00a0");
        kit::setNumberSymbols(french);
    }
    // Runs even when an ASSERT has ended the test body early, so changed symbols don't reach the
    // next test.
    void TearDown() override { kit::setNumberSymbols(m_saved); }

    // Clearing first makes a second call give five points again, not ten. The greatest value is
    // the first point, 2, which the stepping test relies on when it moves the top of the scale.
    static void fillMeasured(BarChart& chart)
    {
        chart.series().clear();
        chart.series().add(2, "CT", kOrange);
        chart.series().add(0.5, "HDL", kOrange);
        chart.series().add(1, "TG", kOrange);
        chart.series().add(1.4, "Apo A1", kOrange);
        chart.series().add(1, "Apo B", kOrange);
    }
    // Three values have more decimals than a mark shows: 1.2113 is written 1,21, 1.232868 is 1,23
    // and 1.343 is 1,34. The odd colours at positions 1 and 3 let a pixel test notice bars drawn
    // in the wrong order.
    static void fillEstimates(BarChart& chart)
    {
        chart.series().clear();
        chart.series().add(1.2113, "Amoris", kOrange);
        chart.series().add(1.3, "Friedewald", kSalmon);
        chart.series().add(1.22, "Hattori", kOrange);
        chart.series().add(1.232868, "Planella", kDarkRed);
        chart.series().add(1.343, "Wagner", kOrange);
    }

private:
    kit::NumberSymbols m_saved;
};

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // The filter sees events before the widget does. A counter declared after its widget is
    // destroyed first, and Qt then drops the filter by itself.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    // Returning false passes the event on, so the widget still paints while it is counted.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

TEST_F(ChartTest, MarkTextsUseTheLocaleSeparators)
{
    BarChart measured, estimates;
    fillMeasured(measured);
    fillEstimates(estimates);
    // Trailing zeros are dropped: 2 gives "2" and 0.5 gives "0,5", not "2,00" and "0,50".
    EXPECT_EQ(measured.markTexts(), (std::vector<QString>{"2", "0,5", "1", "1,4", "1"}));
    EXPECT_EQ(estimates.markTexts(), (std::vector<QString>{"1,21", "1,3", "1,22", "1,23", "1,34"}));

    kit::NumberSymbols point;
    point.decimalSeparator = '.';
    kit::setNumberSymbols(point);
    // The chart was not refilled after the symbols changed, so this fails if the texts were kept
    // from the earlier call.
    EXPECT_EQ(estimates.markTexts()[0], "1.21") << "the separator in force when the texts are made";
}

TEST_F(ChartTest, PixelsAtTheScreenSize)
{
    BarChart chart;
    fillEstimates(chart);
    const QSize size(290, 177);
    chart.resize(size);
    // grab() renders the widget without showing it, so this test needs no exposed window.
    const QImage grabbed = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const kit::ChartLayout l = chart.chartLayout(size);
    // An ASSERT, because the rows below are counted from this one and the fixed columns 43, 18 and
    // 46 belong to this layout. With another font height the later failures would only be noise.
    ASSERT_EQ(l.bottom, 152) << "the line height of Arial 8 pt moved the axis";
    const auto at = [&](int x, int y) { return grabbed.pixelColor(x, y); };

    EXPECT_EQ(at(0, 0), kWhite);
    // With the bottom at 152 the axis fills rows 152 and 153, and rows 151 and 154 beside it must
    // stay white.
    EXPECT_EQ(at(l.left + 1, l.bottom), kBlack) << "axis line, two rows";
    EXPECT_EQ(at(l.left + 1, l.bottom + 1), kBlack);
    EXPECT_EQ(at(l.left + 1, l.bottom + 2), kWhite);
    EXPECT_EQ(at(l.left + 1, l.bottom - 1), kWhite);
    // The tick carries on under the axis, grey from row 154 to row 157, while the minor tick at
    // column 18 is grey at row 155 and has already ended at row 156.
    EXPECT_EQ(at(43, l.bottom + 2), kGrey) << "tick under the first label";
    EXPECT_EQ(at(43, l.bottom + 5), kGrey);
    EXPECT_EQ(at(18, l.bottom + 3), kGrey) << "minor tick";
    EXPECT_EQ(at(18, l.bottom + 4), kWhite);
    // The dot's column is 43 + 3: the grid line stands as far right of its tick as a bar's side
    // face is deep. Grey at row 7 and white at row 8 shows a dotted line, not a solid one.
    EXPECT_EQ(at(46, 7), kGrey) << "grid dot on the back plane above the bar";
    EXPECT_EQ(at(46, 8), kWhite);

    // Same order as the points added by fillEstimates.
    const QColor colours[] = {kOrange, kSalmon, kOrange, kDarkRed, kOrange};
    for (int i = 0; i < 5; ++i) {
        // QRect's right() and bottom() are the last column and row inside the rectangle. So
        // right() + 1 is the first column of the side face, right() + 3 its last, and right() + 4
        // is background again.
        const QRect front = l.bars[i].front;
        EXPECT_EQ(at(front.left(), front.bottom()), colours[i]) << "gradient starts in the point colour " << i;
        EXPECT_EQ(at(front.left(), front.top()), kWhite) << "and ends white on top " << i;
        EXPECT_EQ(at(front.left() + 2, front.top() - 1), colours[i]) << "top face " << i;
        EXPECT_EQ(at(front.right() + 1, front.center().y()), colours[i]) << "side face " << i;
        EXPECT_EQ(at(front.right() + 4, front.center().y()), kWhite) << "the side is three pixels deep " << i;

        // One column in from the left edge is past the frame but still before the text, so the box
        // colour is read there and not a glyph.
        const QRect box = l.marks[i].box;
        EXPECT_EQ(at(box.left() + 1, box.center().y()), QColor(255, 255, 183)) << "mark box " << i;
        EXPECT_EQ(at(box.left(), box.top()), kBlack) << "mark frame " << i;
        EXPECT_EQ(at(box.right(), box.bottom()), kBlack) << "mark frame " << i;
        EXPECT_EQ(at(l.centres[i] + 1, front.top() - 5), kBlack) << "arrow at half depth " << i;
    }
}

TEST_F(ChartTest, ClearAndFiveAddsPaintOnceFromTheFinalContent)
{
    BarChart chart;
    chart.resize(290, 177);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    // Uses up the paints that showing the window caused, before the counter is attached; otherwise
    // they would be counted with the refill.
    QCoreApplication::processEvents();
    PaintCounter paints(&chart);

    fillEstimates(chart);
    // Six calls, one clear and five adds, have been made by now. A repaint done at once in any of
    // them would show here as a partly filled chart.
    EXPECT_EQ(paints.count, 0) << "Clear and Add only schedule";
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.count, 1);
    // A second round catches a paint that schedules another one, which would keep the chart
    // repainting for ever.
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.count, 1);
}

TEST_F(ChartTest, ScreenAndPaperDrawTheSameValuesAlike)
{
    // Settings away from the defaults, so that a path that dropped one would show.
    kit::ChartSettings settings;
    settings.chart3DPercent = 20;
    settings.bottomAxis.gridVisible = false;
    kit::BarSeriesSettings series;
    series.barWidthPercent = 50;
    series.marks.colour = QColor(200, 220, 255);
    BarChart screen;
    fillEstimates(screen);
    screen.setSettings(settings);
    screen.series().setSettings(series);
    const QSize size(290, 177);
    screen.resize(size);
    const auto grab = [&] { return screen.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    // Paints without any widget, from settings, points and symbols alone. The green ground makes a
    // pixel the painting leaves untouched differ from the widget's picture.
    const auto paper = [&](const kit::NumberSymbols& symbols) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::green);
        QPainter painter(&image);
        kit::paintBarChart(settings, series, screen.series().points(), symbols, size, painter);
        return image;
    };

    const QImage comma = paper(kit::currentNumberSymbols());
    EXPECT_EQ(comma, grab()) << "the values painted alone give the screen's pixels";

    // The marks are written with the symbols handed over, whatever is in force.
    kit::NumberSymbols point;
    point.decimalSeparator = '.';
    const QImage dotted = paper(point);
    // The comma is still in force here, so the two pictures can differ only through the symbols
    // passed as an argument.
    EXPECT_NE(dotted, comma);
    EXPECT_EQ(kit::barChartMarkTexts(series, screen.series().points(), point)[0], "1.21");
    kit::setNumberSymbols(point);
    EXPECT_EQ(dotted, grab()) << "the screen with those symbols in force";
}

TEST_F(ChartTest, PaintsThroughAScalingPainterAndAtAnySize)
{
    BarChart chart;
    fillMeasured(chart);
    const QSize size(433, 233);
    const kit::ChartLayout l = chart.chartLayout(size);

    // As the report does: the chart's own units, scaled onto a finer device.
    QImage fine(size * 2, QImage::Format_RGB32);
    fine.fill(Qt::green);
    QPainter painter(&fine);
    // Each chart unit now covers two by two device pixels: column x of the layout becomes columns
    // 2x and 2x + 1 of the image.
    painter.scale(2, 2);
    kit::paintBarChart(chart.settings(), chart.series().settings(), chart.series().points(),
                       kit::currentNumberSymbols(), size, painter);
    // The painter has to finish before the image is read.
    painter.end();
    const QRect front = l.bars[0].front;
    // The second device column of the bar's first column and the second device row of its last
    // row, so a bar drawn half a unit short would show the background here.
    EXPECT_EQ(fine.pixelColor(2 * front.left() + 1, 2 * front.bottom() + 1), kOrange);
    EXPECT_EQ(fine.pixelColor(2 * front.left() + 1, 2 * front.top()), kWhite);
    // This is the second device pixel of column left + 1 and of row bottom + 1, the lower of the
    // axis line's two rows.
    EXPECT_EQ(fine.pixelColor(2 * l.left + 3, 2 * l.bottom + 3), kBlack) << "axis line";
    // For 433 by 233 units this is device pixel (865, 465), the very last one; it would still be
    // green if the background stopped early.
    EXPECT_EQ(fine.pixelColor(2 * size.width() - 1, 2 * size.height() - 1), kWhite) << "background to the corner";
    EXPECT_EQ(l.labels.size(), 5u) << "the report width leaves room for every label";

    // Any size, down to nothing; the caller's painter comes back as it was handed over.
    QImage small(40, 20, QImage::Format_RGB32);
    QPainter caller(&small);
    // Hint and pen are moved off their defaults so that painting which merely reset the painter,
    // without restoring it, would be noticed. All four sizes use the same painter, so a leak from
    // any of them remains visible at the end.
    caller.setRenderHint(QPainter::Antialiasing, true);
    caller.setPen(Qt::red);
    for (QSize tiny : {QSize(0, 0), QSize(1, 1), QSize(4, 3), QSize(40, 20)})
        kit::paintBarChart(chart.settings(), chart.series().settings(), chart.series().points(),
                           kit::currentNumberSymbols(), tiny, caller);
    EXPECT_TRUE(caller.testRenderHint(QPainter::Antialiasing));
    EXPECT_EQ(caller.pen().color(), QColor(Qt::red));
    EXPECT_TRUE(caller.transform().isIdentity());
    caller.end();
}

// The chart's own picture has its pixels written directly; any other device goes through the
// painter's rectangles. Both must give the same pixels, for every shape a bar can take: no height,
// one row, deeper than tall, the top of the scale, a negative value, and with a clip in the way.
TEST_F(ChartTest, DirectPixelsAreThePaintersPixels)
{
    // In the deep case the scale reaches at least 9.99, so 0.01 is about a thousandth of the
    // height, well under one pixel row before rounding. Depth 0 takes away the side and top faces.
    const struct {
        const char* name;
        std::vector<double> values;
        int depthPercent;
    } cases[] = {
        {"start values", {2, 0.5, 1, 1.4, 1}, 15},
        {"a bar without height", {2, 0, 1, 1.4, 1}, 15},
        {"tiny bars, deep boxes", {9.99, 0.01, 0.02, 0.09, 0.1}, 60},
        {"flat chart", {1, 1, 1, 1, 1}, 0},
        {"a negative estimate", {1.2, -0.3, 1.22, 1.23, 1.34}, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kit::ChartSettings settings;
        settings.chart3DPercent = c.depthPercent;
        kit::BarSeriesSettings series;
        std::vector<kit::ChartPoint> points;
        const char* labels[] = {"CT", "HDL", "TG", "Apo A1", "Apo B"};
        // There are five labels, so a case may hold at most five values.
        for (std::size_t i = 0; i < c.values.size(); ++i) points.push_back({c.values[i], labels[i], kOrange});
        const QSize size(290, 177);
        const auto paint = [&](QImage::Format format) {
            QImage image(size, format);
            image.fill(Qt::green);
            QPainter painter(&image);
            kit::paintBarChart(settings, series, points, kit::currentNumberSymbols(), size, painter);
            painter.end();
            // Both pictures are brought to one format, so the comparison is about pixels and not
            // about how they are stored.
            return image.convertToFormat(QImage::Format_RGB32);
        };
        // Format_ARGB32 (not premultiplied) is one the direct path leaves to the painter.
        EXPECT_EQ(paint(QImage::Format_RGB32), paint(QImage::Format_ARGB32));
    }
}

// Where two pictures first differ, for the failure message.
std::string firstDifference(const QImage& a, const QImage& b)
{
    // The loops take their bounds from the first image and read the second at the same places, so
    // unequal sizes must be turned away first.
    if (a.size() != b.size()) return "sizes differ";
    // Goes row by row, so the place reported is the leftmost one in the topmost row that differs.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return "first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return "none";
}

// Lets every scheduled paint happen.
void settle()
{
    // Handling events can post new ones, such as a layout or paint request, so one round might
    // leave a paint waiting.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// The chart keeps what it drew and redraws only what moved. After every kind of change the screen
// must hold what a chart painted from scratch with the same values shows, pixel for pixel.
TEST_F(ChartTest, TheScreenAfterEveryChangeIsAFreshPaint)
{
    QWidget window;
    window.resize(460, 260); // room for the larger size below
    BarChart chart(&window);
    // The chart sits away from the window's corner, so a partial redraw that mixed up chart and
    // window coordinates would land in the wrong place.
    chart.setGeometry(10, 12, 290, 177);
    fillMeasured(chart);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    settle();

    const char* const labels[] = {"CT", "HDL", "TG", "Apo A1", "Apo B"};
    // Replaces all points in one call and also resets labels and colours, which undoes an earlier
    // entry's changes to them. Takes up to five values.
    const auto values = [&](std::vector<double> v) {
        std::vector<kit::ChartPoint> points;
        for (std::size_t i = 0; i < v.size(); ++i) points.push_back({v[i], labels[i], kOrange});
        chart.series().setPoints(std::move(points));
    };
    // Changes one value and hands the whole list back, so it is up to the chart to find out which
    // point moved.
    const auto step = [&](std::size_t index, double by) {
        std::vector<kit::ChartPoint> points = chart.series().points();
        points[index].value += by;
        chart.series().setPoints(std::move(points));
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    kit::ChartSettings wideLabels;
    wideLabels.bottomAxis.labelsFont.setPixelSize(14);
    kit::BarSeriesSettings bigMarks;
    bigMarks.marks.font.setPixelSize(13);
    bigMarks.marks.colour = QColor(200, 220, 255);
    kit::NumberSymbols point;
    point.decimalSeparator = '.';
    const kit::NumberSymbols comma = kit::currentNumberSymbols();
    // The application font is process-wide like the symbols, so it is kept here to be put back.
    const QFont applicationFont = QGuiApplication::font();

    // The order matters: each entry starts from what the one before left on screen, and the redraw
    // from that state is what is tested. Moving or removing an entry changes what its successors
    // check.
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"the first frame", [] {}},
        {"the greatest value up a step", [&] { step(0, 0.01); }},
        {"and down again", [&] { step(0, -0.01); }},
        {"a smaller value up, its text wider", [&] { step(1, 0.01); }},
        {"the greatest value far above the rest",
         [&] {
             values({9.99, 0.11, 1, 1.4, 1});
         }},
        {"a mark text that changes alone",
         [&] {
             // On a scale reaching 9.99, going from 0.11 to 0.12 moves the bar by a fraction of a
             // pixel, so only the digits change. The layouts before and after prove it; an ASSERT
             // failing in here leaves this function only, and the loop goes on.
             const kit::ChartLayout before = chart.chartLayout(chart.size());
             step(1, 0.01);
             const kit::ChartLayout after = chart.chartLayout(chart.size());
             ASSERT_EQ(before.bars[1].front, after.bars[1].front) << "the case needs a bar that stays";
             ASSERT_EQ(before.marks[1].box, after.marks[1].box) << "and a box that stays";
         }},
        {"several values at once",
         [&] {
             values({2.01, 0.52, 1.11, 1.39, 0.99});
         }},
        {"a bar shrinking off the grid",
         [&] {
             // Only the third value changes, from 1.11 to 0.11. The greatest stays 2.01, so the
             // scale holds and the area the bar gives up has to be filled with background and grid
             // again.
             values({2.01, 0.52, 0.11, 1.39, 0.99});
         }},
        {"the new greatest value rescales every bar",
         [&] {
             // 3.5 takes over from 2.01 as the greatest value, so bars whose own values did not
             // change must shrink too.
             values({2.01, 0.52, 3.5, 1.39, 0.99});
         }},
        {"the limits",
         [&] {
             values({9.99, 0.09, 9.99, 0.09, 9.99});
         }},
        {"the lower limit everywhere",
         [&] {
             values({0.09, 0.09, 0.09, 0.09, 0.09});
         }},
        {"a negative value moves the zero line",
         [&] {
             values({1.2, -0.3, 1.22, 1.23, 1.34});
         }},
        {"deeper below zero",
         [&] {
             values({1.2, -9.99, 1.22, -0.01, 1.34});
         }},
        {"a bar on the zero line",
         [&] {
             values({1.2, 0, 1.22, -0.01, 1.34});
         }},
        {"a value that is no number loses its bar",
         [&] {
             // A NaN is unequal even to itself, so code that looks for changes or for the greatest
             // value by plain comparison treats it differently from a number.
             values({1.2, nan, 1.22, 0.5, 1.34});
         }},
        {"and gets it back",
         [&] {
             values({1.2, 0.4, 1.22, 0.5, 1.34});
         }},
        {"marks wider than their slot",
         [&] {
             values({1234.5, 0.4, 98765.43, 0.5, 1.34});
         }},
        {"back to short marks",
         [&] {
             values({2, 0.5, 1, 1.4, 1});
         }},
        {"the same content again",
         [&] {
             values({2, 0.5, 1, 1.4, 1});
         }},
        {"filled point by point", [&] { fillMeasured(chart); }},
        {"a colour changes",
         [&] {
             // Values and labels stay, so the layout is the same and only the colour tells that
             // the bar must be redrawn.
             std::vector<kit::ChartPoint> points = chart.series().points();
             points[2].colour = kSalmon;
             chart.series().setPoints(std::move(points));
         }},
        {"labels of another width",
         [&] {
             std::vector<kit::ChartPoint> points = chart.series().points();
             points[0].label = "Cholestérol total";
             points[3].label = "A1";
             chart.series().setPoints(std::move(points));
         }},
        {"a step after the labels changed", [&] { step(3, 0.3); }},
        {"fewer points",
         [&] {
             // The points that go away must take their bars, marks and labels off the screen with
             // them.
             chart.series().setPoints({{1, "CT", kOrange}, {0.5, "HDL", kOrange}});
         }},
        {"five again",
         [&] {
             values({2, 0.5, 1, 1.4, 1});
         }},
        {"the axis font", [&] { chart.setSettings(wideLabels); }},
        {"a step in that font", [&] { step(0, 0.01); }},
        {"the marks' font and colour", [&] { chart.series().setSettings(bigMarks); }},
        {"a step in those", [&] { step(1, 0.01); }},
        {"the default settings",
         [&] {
             chart.setSettings({});
             chart.series().setSettings({});
         }},
        {"another size", [&] { chart.resize(433, 233); }},
        {"a step at that size", [&] { step(0, -0.01); }},
        {"the number symbols",
         [&] {
             // The symbols are set without reference to any chart, so the repaint is requested by
             // hand. The points are untouched, yet the marks must be written anew.
             kit::setNumberSymbols(point);
             chart.update();
         }},
        {"a step with those", [&] { step(1, 0.01); }},
        {"the symbols back",
         [&] {
             kit::setNumberSymbols(comma);
             chart.update();
         }},
        {"changed while hidden, then shown",
         [&] {
             // The values change while nothing can be painted, so the picture kept from before
             // hiding is out of date when the window returns.
             window.hide();
             values({3, 0.7, 1.5, 1.1, 0.9});
             window.show();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
         }},
        {"the application font",
         [&] {
             // The chart gets no call of its own here; it has to notice the new font through Qt.
             QFont font = QGuiApplication::font();
             font.setBold(true);
             QApplication::setFont(font);
         }},
        {"a step in it", [&] { step(2, 0.01); }},
        {"the application font back", [&] { QApplication::setFont(applicationFont); }},
        {"a step after it", [&] { step(2, -0.01); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        c.change();
        // The screen holds the change only after the scheduled paints have run; compared earlier,
        // it would still show the previous entry.
        settle();
        const QImage screen = onScreen(chart), fresh = freshPaint(chart);
        // An EXPECT, so one differing picture does not stop the remaining changes from being
        // tried.
        EXPECT_TRUE(screen == fresh) << "differs from a fresh paint, " << firstDifference(screen, fresh);
    }
    QApplication::setFont(applicationFont);
}

// Mouse events go through to the widget beneath, and neither clicking nor the Tab key gives the
// chart the keyboard focus.
TEST_F(ChartTest, TakesNoInput)
{
    BarChart chart;
    EXPECT_TRUE(chart.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(chart.focusPolicy(), Qt::NoFocus);
}

} // namespace
