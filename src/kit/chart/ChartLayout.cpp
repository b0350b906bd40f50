// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "ChartLayout.h"

#include "RoundingDivision.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

// num / den rounded to the nearest integer, halves to the even one; den > 0.
int roundRatioHalfEven(long long num, long long den)
{
    long long q = num / den;
    long long r = num % den;
    if (r < 0) { // floor division, so the remainder counts upwards from q
        --q;
        r += den;
    }
    if (2 * r > den || (2 * r == den && q % 2 != 0)) ++q;
    return static_cast<int>(q);
}

// The label skipping rule: a later label keeps a fifth of its width more room than the first.
std::vector<ChartLabel> placeLabels(const std::vector<int>& centres, const std::vector<int>& widths)
{
    std::vector<ChartLabel> drawn;
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const int tw = i < widths.size() ? widths[i] : 0;
        const int left = centres[i] - tw / 2;
        if (drawn.empty()) {
            drawn.push_back({static_cast<int>(i), left, centres[i], tw / 2});
            continue;
        }
        const int extent = (tw + tw / 5) / 2;
        const ChartLabel& previous = drawn.back();
        if (centres[i] - previous.centre >= extent + previous.halfExtent)
            drawn.push_back({static_cast<int>(i), left, centres[i], extent});
    }
    return drawn;
}

std::vector<int> placeMinorTicks(const std::vector<ChartLabel>& labels, int count, int left, int right)
{
    std::vector<int> ticks;
    if (labels.size() < 2 || count <= 0) return ticks;
    const auto at = [count](int from, long long span, int j) { return from + roundRatioHalfEven(j * span, count + 1); };
    const int spacing = labels[1].centre - labels[0].centre;
    const auto inside = [&](int x) { return x > left && x < right; };
    for (int j = count; j >= 1; --j) {
        const int x = at(labels.front().centre, -spacing, j);
        if (inside(x)) ticks.push_back(x);
    }
    for (std::size_t i = 0; i + 1 < labels.size(); ++i)
        for (int j = 1; j <= count; ++j)
            ticks.push_back(at(labels[i].centre, labels[i + 1].centre - labels[i].centre, j));
    for (int j = 1; j <= count; ++j) {
        const int x = at(labels.back().centre, spacing, j);
        if (inside(x)) ticks.push_back(x);
    }
    return ticks;
}

// A grid line runs on the back plane from the plot's top down to the floor, then along the floor
// to the front; dotted as one path, so the dots keep their step around the bend.
void addGridDots(ChartLayout& layout, int x)
{
    // Every other point of the path, taken where it falls (the layout is made on every step).
    const int back = x + layout.depth;
    const int upright = std::max(layout.bottom - layout.depth - layout.outerTop + 1, 0);
    const int length = upright + std::max(layout.depth, 0);
    layout.gridDots.reserve(layout.gridDots.size() + std::size_t(length + 1) / 2);
    for (int i = 0; i < length; i += 2) {
        if (i < upright) {
            layout.gridDots.emplace_back(back, layout.outerTop + i);
        } else {
            const int z = layout.depth - 1 - (i - upright);
            layout.gridDots.emplace_back(x + z, layout.bottom - z);
        }
    }
}

// The vertical scale: zero always inside; room for a mark above the greatest value when it is
// positive and below the least when it is negative.
class ValueScale {
public:
    ValueScale(const std::vector<double>& values, int top, int bottom, int reserve)
    {
        bool above = false, below = false;
        for (double v : values) {
            if (!std::isfinite(v)) continue;
            m_max = std::max(m_max, v);
            m_min = std::min(m_min, v);
            above = above || v > 0;
            below = below || v < 0;
        }
        m_yMax = above ? top + reserve : top;
        m_yMin = below ? bottom - reserve : bottom;
        m_zero = m_max > m_min ? map(0) : bottom;
    }

    int zero() const { return m_zero; }

    int map(double v) const
    {
        if (!(m_max > m_min)) return m_zero;
        // Halved terms keep the widest range of doubles from overflowing.
        const double t = (m_max / 2 - v / 2) / (m_max / 2 - m_min / 2);
        return static_cast<int>(std::nearbyint(m_yMax + t * (m_yMin - m_yMax)));
    }

private:
    double m_min = 0, m_max = 0;
    int m_yMax = 0, m_yMin = 0, m_zero = 0;
};

// The plot rectangle: the margins first, then the depth's share at the top right, then the axis
// band at the bottom.
void placePlot(ChartLayout& out, QSize size, const ChartSettings& chart, int labelHeight)
{
    const int w = std::max(size.width(), 0);
    const int h = std::max(size.height(), 0);
    const int marginX = roundedMulDiv(chart.marginHorizontalPercent, w, 100);
    const int marginY = roundedMulDiv(chart.marginVerticalPercent, h, 100);
    out.left = marginX;
    out.right = w - marginX;
    out.outerTop = marginY;
    out.bottom = h - marginY;

    out.depth =
        chart.view3D
            ? std::max(roundRatioHalfEven(static_cast<long long>(chart.chart3DPercent) * (out.right - out.left), 1000),
                       0)
            : 0;
    out.right -= out.depth;
    out.top = out.outerTop + out.depth;

    const ChartAxisSettings& axis = chart.bottomAxis;
    if (axis.visible) out.bottom -= labelHeight + axis.lineWidth + axis.tickLength;
    out.labelTop = out.bottom + axis.lineWidth + axis.tickLength;
}

// The bars' (even) width, a share of the slot each point gets, and their centres, spread evenly
// with a bar's width kept clear at either end.
void placeCentres(ChartLayout& out, int count, int barWidthPercent)
{
    if (count > 0) {
        const int slot = std::max(out.right - out.left, 0) / (count + 1);
        out.barWidth = roundRatioHalfEven(static_cast<long long>(barWidthPercent) * slot, 100);
        if (out.barWidth % 2 != 0) ++out.barWidth;
    }
    const int first = out.left + out.barWidth;
    const int last = out.right - out.barWidth;
    for (int i = 0; i < count; ++i)
        out.centres.push_back(count == 1 ? roundRatioHalfEven(first + last, 2)
                                         : roundRatioHalfEven(static_cast<long long>(first) * (count - 1) +
                                                                  static_cast<long long>(i) * (last - first),
                                                              count - 1));
}

// The labels that fit, the minor ticks between and beside them, and a grid line through each.
void placeAxis(ChartLayout& out, const ChartAxisSettings& axis, const std::vector<int>& labelWidths)
{
    if (!axis.visible) return;
    out.labels = placeLabels(out.centres, labelWidths);
    out.minorTicks = placeMinorTicks(out.labels, axis.minorTickCount, out.left, out.right);
    if (axis.gridVisible)
        for (const ChartLabel& label : out.labels) addGridDots(out, label.centre);
}

// A bar from the zero line to where its value falls, up or down.
ChartBar placeBar(const ChartLayout& out, int centre, int valueY)
{
    ChartBar bar;
    bar.shown = true;
    bar.valueY = valueY;
    const int top = std::min(valueY, out.zeroY);
    bar.front = QRect(centre - out.barWidth / 2, top, out.barWidth, std::max(valueY, out.zeroY) - top);
    return bar;
}

// A value's mark: the framed box at the end of the arrow, above the bar's end for a value that is
// not negative and below it for one that is, moved back to half the depth.
ChartMark placeMark(int centre, int valueY, bool above, int textWidth, const ChartMetrics& metrics, int arrowLength,
                    int depth)
{
    const int boxWidth = textWidth + metrics.markPadding + 2;
    const int boxHeight = metrics.markHeight + 2;
    ChartMark mark;
    mark.shown = true;
    if (above) {
        mark.box = QRect(centre - boxWidth / 2, valueY - arrowLength - boxHeight + 1, boxWidth, boxHeight);
        mark.arrow = QRect(centre, valueY - arrowLength + 1, 1, arrowLength);
    } else {
        mark.box = QRect(centre - boxWidth / 2, valueY + arrowLength + 1, boxWidth, boxHeight);
        mark.arrow = QRect(centre, valueY, 1, arrowLength + 1);
    }
    const int half = depth / 2;
    mark.box.translate(half, -half);
    mark.arrow.translate(half, -half);
    mark.textTopLeft = QPoint(mark.box.left() + (boxWidth - textWidth) / 2, mark.box.top() + 1);
    return mark;
}

} // namespace

ChartLayout layoutChart(QSize size, const ChartSettings& chart, const BarSeriesSettings& series,
                        const std::vector<double>& values, const ChartMetrics& metrics)
{
    ChartLayout out;
    placePlot(out, size, chart, metrics.labelHeight);
    placeCentres(out, static_cast<int>(values.size()), series.barWidthPercent);
    placeAxis(out, chart.bottomAxis, metrics.labelWidths);

    const ChartMarksSettings& marks = series.marks;
    // The arrow, the box's two frame rows and one row of air.
    const int reserve = marks.visible ? metrics.markHeight + marks.arrowLength + 3 : 0;
    const ValueScale scale(values, out.top, out.bottom, reserve);
    out.zeroY = scale.zero();

    // A value that is not a finite number gets no bar and no mark.
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double v = values[i];
        ChartBar bar;
        ChartMark mark;
        if (std::isfinite(v)) {
            bar = placeBar(out, out.centres[i], scale.map(v));
            if (marks.visible) {
                const int textWidth = i < metrics.markWidths.size() ? metrics.markWidths[i] : 0;
                mark = placeMark(out.centres[i], bar.valueY, v >= 0, textWidth, metrics, marks.arrowLength, out.depth);
            }
        }
        out.bars.push_back(bar);
        out.marks.push_back(mark);
    }
    return out;
}

std::vector<GradientBand> gradientBands(int height, const QColor& bottom, const QColor& top)
{
    std::vector<GradientBand> bands;
    if (height <= 0) return bands;
    const int n = std::min(height, 256);
    bands.reserve(std::size_t(n));
    // Painted for every bar on every step: the channels are read once, and each band's upper edge
    // is the next one's lower.
    const int from[3] = {bottom.red(), bottom.green(), bottom.blue()};
    const int to[3] = {top.red(), top.green(), top.blue()};
    const auto channel = [n, &from, &to](int c, int k) {
        return n == 1 ? from[c] : from[c] + roundedMulDiv(k, to[c] - from[c], n - 1);
    };
    int lower = 0;
    for (int k = 0; k < n; ++k) {
        const int upper = roundRatioHalfEven(static_cast<long long>(k + 1) * height, n);
        bands.push_back({height - upper, upper - lower, QColor(channel(0, k), channel(1, k), channel(2, k))});
        lower = upper;
    }
    return bands;
}

} // namespace kit
