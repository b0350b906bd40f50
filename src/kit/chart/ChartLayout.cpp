// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "ChartLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kit {

int RoundRatioHalfAway(long long num, long long den)
{
    const long long q = std::llabs(num) / den;
    const long long r = std::llabs(num) % den;
    const long long magnitude = 2 * r >= den ? q + 1 : q;
    return static_cast<int>(num < 0 ? -magnitude : magnitude);
}

int RoundRatioHalfEven(long long num, long long den)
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

std::vector<GradientBand> GradientBands(int height, const QColor& bottom, const QColor& top)
{
    std::vector<GradientBand> bands;
    if (height <= 0) return bands;
    const int n = std::min(height, 256);
    const auto channel = [n](int from, int to, int k) {
        return n == 1 ? from : from + RoundRatioHalfAway(static_cast<long long>(k) * (to - from), n - 1);
    };
    for (int k = 0; k < n; ++k) {
        const int lower = RoundRatioHalfEven(static_cast<long long>(k) * height, n);
        const int upper = RoundRatioHalfEven(static_cast<long long>(k + 1) * height, n);
        const QColor color(channel(bottom.red(), top.red(), k), channel(bottom.green(), top.green(), k),
                           channel(bottom.blue(), top.blue(), k));
        bands.push_back({height - upper, upper - lower, color});
    }
    return bands;
}

namespace {

// The label skipping rule: a later label keeps a fifth of its width more room than the first.
std::vector<ChartLabel> PlaceLabels(const std::vector<int>& centres, const std::vector<int>& widths)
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
        if (centres[i] - previous.Centre >= extent + previous.HalfExtent)
            drawn.push_back({static_cast<int>(i), left, centres[i], extent});
    }
    return drawn;
}

std::vector<int> PlaceMinorTicks(const std::vector<ChartLabel>& labels, int count, int left, int right)
{
    std::vector<int> ticks;
    if (labels.size() < 2 || count <= 0) return ticks;
    const auto at = [count](int from, long long span, int j) { return from + RoundRatioHalfEven(j * span, count + 1); };
    const int spacing = labels[1].Centre - labels[0].Centre;
    const auto inside = [&](int x) { return x > left && x < right; };
    for (int j = count; j >= 1; --j) {
        const int x = at(labels.front().Centre, -spacing, j);
        if (inside(x)) ticks.push_back(x);
    }
    for (std::size_t i = 0; i + 1 < labels.size(); ++i)
        for (int j = 1; j <= count; ++j)
            ticks.push_back(at(labels[i].Centre, labels[i + 1].Centre - labels[i].Centre, j));
    for (int j = 1; j <= count; ++j) {
        const int x = at(labels.back().Centre, spacing, j);
        if (inside(x)) ticks.push_back(x);
    }
    return ticks;
}

// A grid line runs on the back plane from the plot's top down to the floor, then along the floor
// to the front; dotted as one path, so the dots keep their step around the bend.
void AddGridDots(ChartLayout& layout, int x)
{
    std::vector<QPoint> path;
    const int back = x + layout.Depth;
    for (int y = layout.OuterTop; y <= layout.Bottom - layout.Depth; ++y) path.emplace_back(back, y);
    for (int z = layout.Depth - 1; z >= 0; --z) path.emplace_back(x + z, layout.Bottom - z);
    for (std::size_t i = 0; i < path.size(); i += 2) layout.GridDots.push_back(path[i]);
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
        m_zero = m_max > m_min ? Map(0) : bottom;
    }

    int Zero() const { return m_zero; }

    int Map(double v) const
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

ChartLayout LayoutChart(QSize size, const ChartSettings& chart, const BarSeriesSettings& series,
                        const std::vector<double>& values, const ChartMetrics& metrics)
{
    ChartLayout out;
    const int w = std::max(size.width(), 0);
    const int h = std::max(size.height(), 0);

    const int marginX = RoundRatioHalfAway(static_cast<long long>(chart.MarginHorizontalPercent) * w, 100);
    const int marginY = RoundRatioHalfAway(static_cast<long long>(chart.MarginVerticalPercent) * h, 100);
    out.Left = marginX;
    out.Right = w - marginX;
    out.OuterTop = marginY;
    out.Bottom = h - marginY;

    out.Depth =
        chart.View3D
            ? std::max(RoundRatioHalfEven(static_cast<long long>(chart.Chart3DPercent) * (out.Right - out.Left), 1000),
                       0)
            : 0;
    out.Right -= out.Depth;
    out.Top = out.OuterTop + out.Depth;

    const ChartAxisSettings& axis = chart.BottomAxis;
    if (axis.Visible) out.Bottom -= metrics.LabelHeight + axis.LineWidth + axis.TickLength;
    out.LabelTop = out.Bottom + axis.LineWidth + axis.TickLength;

    const int n = static_cast<int>(values.size());
    const int plotWidth = out.Right - out.Left;
    if (n > 0) {
        const int slot = std::max(plotWidth, 0) / (n + 1);
        out.BarWidth = RoundRatioHalfEven(static_cast<long long>(series.BarWidthPercent) * slot, 100);
        if (out.BarWidth % 2 != 0) ++out.BarWidth;
    }
    const int first = out.Left + out.BarWidth;
    const int last = out.Right - out.BarWidth;
    for (int i = 0; i < n; ++i)
        out.Centres.push_back(n == 1 ? RoundRatioHalfEven(first + last, 2)
                                     : RoundRatioHalfEven(static_cast<long long>(first) * (n - 1) +
                                                              static_cast<long long>(i) * (last - first),
                                                          n - 1));

    if (axis.Visible) {
        out.Labels = PlaceLabels(out.Centres, metrics.LabelWidths);
        out.MinorTicks = PlaceMinorTicks(out.Labels, axis.MinorTickCount, out.Left, out.Right);
        if (axis.GridVisible)
            for (const ChartLabel& label : out.Labels) AddGridDots(out, label.Centre);
    }

    const ChartMarksSettings& marks = series.Marks;
    // The arrow, the box's two frame rows and one row of air.
    const int reserve = marks.Visible ? metrics.MarkHeight + marks.ArrowLength + 3 : 0;
    const ValueScale scale(values, out.Top, out.Bottom, reserve);
    out.ZeroY = scale.Zero();

    const int half = out.Depth / 2;
    for (int i = 0; i < n; ++i) {
        const double v = values[i];
        ChartBar bar;
        ChartMark mark;
        if (std::isfinite(v)) {
            const int x = out.Centres[i];
            bar.Shown = true;
            bar.ValueY = scale.Map(v);
            const int top = std::min(bar.ValueY, out.ZeroY);
            bar.Front = QRect(x - out.BarWidth / 2, top, out.BarWidth, std::max(bar.ValueY, out.ZeroY) - top);

            if (marks.Visible) {
                const int textWidth = i < static_cast<int>(metrics.MarkWidths.size()) ? metrics.MarkWidths[i] : 0;
                const int boxWidth = textWidth + metrics.MarkPadding + 2;
                const int boxHeight = metrics.MarkHeight + 2;
                const int length = marks.ArrowLength;
                mark.Shown = true;
                if (v >= 0) {
                    mark.Box = QRect(x - boxWidth / 2, bar.ValueY - length - boxHeight + 1, boxWidth, boxHeight);
                    mark.Arrow = QRect(x, bar.ValueY - length + 1, 1, length);
                } else {
                    mark.Box = QRect(x - boxWidth / 2, bar.ValueY + length + 1, boxWidth, boxHeight);
                    mark.Arrow = QRect(x, bar.ValueY, 1, length + 1);
                }
                mark.Box.translate(half, -half);
                mark.Arrow.translate(half, -half);
                mark.TextTopLeft = QPoint(mark.Box.left() + (boxWidth - textWidth) / 2, mark.Box.top() + 1);
            }
        }
        out.Bars.push_back(bar);
        out.Marks.push_back(mark);
    }
    return out;
}

} // namespace kit
