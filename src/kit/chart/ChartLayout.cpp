// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "ChartLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kit {

int roundRatioHalfAway(long long num, long long den)
{
    const long long q = std::llabs(num) / den;
    const long long r = std::llabs(num) % den;
    const long long magnitude = 2 * r >= den ? q + 1 : q;
    return static_cast<int>(num < 0 ? -magnitude : magnitude);
}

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

std::vector<GradientBand> gradientBands(int height, const QColor& bottom, const QColor& top)
{
    std::vector<GradientBand> bands;
    if (height <= 0) return bands;
    const int n = std::min(height, 256);
    const auto channel = [n](int from, int to, int k) {
        return n == 1 ? from : from + roundRatioHalfAway(static_cast<long long>(k) * (to - from), n - 1);
    };
    for (int k = 0; k < n; ++k) {
        const int lower = roundRatioHalfEven(static_cast<long long>(k) * height, n);
        const int upper = roundRatioHalfEven(static_cast<long long>(k + 1) * height, n);
        const QColor colour(channel(bottom.red(), top.red(), k), channel(bottom.green(), top.green(), k),
                            channel(bottom.blue(), top.blue(), k));
        bands.push_back({height - upper, upper - lower, colour});
    }
    return bands;
}

namespace {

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
    std::vector<QPoint> path;
    const int back = x + layout.depth;
    for (int y = layout.outerTop; y <= layout.bottom - layout.depth; ++y) path.emplace_back(back, y);
    for (int z = layout.depth - 1; z >= 0; --z) path.emplace_back(x + z, layout.bottom - z);
    for (std::size_t i = 0; i < path.size(); i += 2) layout.gridDots.push_back(path[i]);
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

} // namespace

ChartLayout layoutChart(QSize size, const ChartSettings& chart, const BarSeriesSettings& series,
                        const std::vector<double>& values, const ChartMetrics& metrics)
{
    ChartLayout out;
    const int w = std::max(size.width(), 0);
    const int h = std::max(size.height(), 0);

    const int marginX = roundRatioHalfAway(static_cast<long long>(chart.marginHorizontalPercent) * w, 100);
    const int marginY = roundRatioHalfAway(static_cast<long long>(chart.marginVerticalPercent) * h, 100);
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
    if (axis.visible) out.bottom -= metrics.labelHeight + axis.lineWidth + axis.tickLength;
    out.labelTop = out.bottom + axis.lineWidth + axis.tickLength;

    const int n = static_cast<int>(values.size());
    const int plotWidth = out.right - out.left;
    if (n > 0) {
        const int slot = std::max(plotWidth, 0) / (n + 1);
        out.barWidth = roundRatioHalfEven(static_cast<long long>(series.barWidthPercent) * slot, 100);
        if (out.barWidth % 2 != 0) ++out.barWidth;
    }
    const int first = out.left + out.barWidth;
    const int last = out.right - out.barWidth;
    for (int i = 0; i < n; ++i)
        out.centres.push_back(n == 1 ? roundRatioHalfEven(first + last, 2)
                                     : roundRatioHalfEven(static_cast<long long>(first) * (n - 1) +
                                                              static_cast<long long>(i) * (last - first),
                                                          n - 1));

    if (axis.visible) {
        out.labels = placeLabels(out.centres, metrics.labelWidths);
        out.minorTicks = placeMinorTicks(out.labels, axis.minorTickCount, out.left, out.right);
        if (axis.gridVisible)
            for (const ChartLabel& label : out.labels) addGridDots(out, label.centre);
    }

    const ChartMarksSettings& marks = series.marks;
    // The arrow, the box's two frame rows and one row of air.
    const int reserve = marks.visible ? metrics.markHeight + marks.arrowLength + 3 : 0;
    const ValueScale scale(values, out.top, out.bottom, reserve);
    out.zeroY = scale.zero();

    const int half = out.depth / 2;
    for (int i = 0; i < n; ++i) {
        const double v = values[i];
        ChartBar bar;
        ChartMark mark;
        if (std::isfinite(v)) {
            const int x = out.centres[i];
            bar.shown = true;
            bar.valueY = scale.map(v);
            const int top = std::min(bar.valueY, out.zeroY);
            bar.front = QRect(x - out.barWidth / 2, top, out.barWidth, std::max(bar.valueY, out.zeroY) - top);

            if (marks.visible) {
                const int textWidth = i < static_cast<int>(metrics.markWidths.size()) ? metrics.markWidths[i] : 0;
                const int boxWidth = textWidth + metrics.markPadding + 2;
                const int boxHeight = metrics.markHeight + 2;
                const int length = marks.arrowLength;
                mark.shown = true;
                if (v >= 0) {
                    mark.box = QRect(x - boxWidth / 2, bar.valueY - length - boxHeight + 1, boxWidth, boxHeight);
                    mark.arrow = QRect(x, bar.valueY - length + 1, 1, length);
                } else {
                    mark.box = QRect(x - boxWidth / 2, bar.valueY + length + 1, boxWidth, boxHeight);
                    mark.arrow = QRect(x, bar.valueY, 1, length + 1);
                }
                mark.box.translate(half, -half);
                mark.arrow.translate(half, -half);
                mark.textTopLeft = QPoint(mark.box.left() + (boxWidth - textWidth) / 2, mark.box.top() + 1);
            }
        }
        out.bars.push_back(bar);
        out.marks.push_back(mark);
    }
    return out;
}

} // namespace kit
