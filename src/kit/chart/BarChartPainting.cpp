// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "BarChartPainting.h"

#include <QFontMetrics>
#include <QPainter>

namespace kit {

std::vector<QString> BarChartMarkTexts(const BarSeriesSettings& series, const std::vector<ChartPoint>& points,
                                       const NumberSymbols& symbols)
{
    std::vector<QString> texts;
    for (const ChartPoint& point : points) texts.push_back(FormatNumber(point.Value, series.Marks.Format, symbols));
    return texts;
}

namespace {

ChartLayout Layout(const ChartSettings& chart, const BarSeriesSettings& series, const std::vector<ChartPoint>& points,
                   const std::vector<QString>& markTexts, QSize size)
{
    const QFontMetrics labels(chart.BottomAxis.LabelsFont);
    const QFontMetrics marks(series.Marks.Font);
    ChartMetrics metrics;
    metrics.LabelHeight = labels.height();
    metrics.MarkHeight = marks.height();
    metrics.MarkPadding = marks.horizontalAdvance(QStringLiteral("W"));
    std::vector<double> values;
    for (const ChartPoint& point : points) {
        values.push_back(point.Value);
        metrics.LabelWidths.push_back(labels.horizontalAdvance(point.Label));
    }
    for (const QString& text : markTexts) metrics.MarkWidths.push_back(marks.horizontalAdvance(text));
    return LayoutChart(size, chart, series, values, metrics);
}

void PaintAxis(QPainter& painter, const ChartLayout& layout, const ChartAxisSettings& axis,
               const std::vector<ChartPoint>& points)
{
    painter.setFont(axis.LabelsFont);
    painter.setPen(axis.LabelsColor);
    const int ascent = QFontMetrics(axis.LabelsFont).ascent();
    for (const ChartLabel& label : layout.Labels)
        painter.drawText(QPoint(label.Left, layout.LabelTop + ascent), points[label.Index].Label);

    painter.fillRect(QRect(layout.Left, layout.Bottom, layout.Right - layout.Left, axis.LineWidth), axis.LineColor);
    const int tickTop = layout.Bottom + axis.LineWidth;
    for (const ChartLabel& label : layout.Labels)
        painter.fillRect(QRect(label.Centre, tickTop, 1, axis.TickLength), axis.TickColor);
    for (const QPoint& dot : layout.GridDots) painter.fillRect(QRect(dot, QSize(1, 1)), axis.GridColor);
    for (int x : layout.MinorTicks) painter.fillRect(QRect(x, tickTop, 1, axis.MinorTickLength), axis.TickColor);
}

void PaintBar(QPainter& painter, const ChartBar& bar, int depth, const QColor& color, const BarSeriesSettings& series)
{
    // The box's front, top and right faces are the front face slid back one pixel at a time; a
    // face without height still leaves its top face, one row per step.
    const QRect& front = bar.Front;
    painter.fillRect(front, color);
    for (int z = 1; z <= depth; ++z)
        painter.fillRect(QRect(front.left() + z, front.top() - z, front.width(), std::max(front.height(), 1)), color);
    if (!series.Gradient) return;
    for (const GradientBand& band : GradientBands(front.height(), color, series.GradientEnd))
        painter.fillRect(QRect(front.left(), front.top() + band.Top, front.width(), band.Height), band.Color);
}

void PaintMark(QPainter& painter, const ChartMark& mark, const QString& text, const ChartMarksSettings& marks,
               int ascent)
{
    painter.fillRect(mark.Arrow, marks.ArrowColor);
    const QRect& box = mark.Box;
    painter.fillRect(box, marks.Color);
    painter.fillRect(QRect(box.left(), box.top(), box.width(), 1), marks.FrameColor);
    painter.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), marks.FrameColor);
    painter.fillRect(QRect(box.left(), box.top(), 1, box.height()), marks.FrameColor);
    painter.fillRect(QRect(box.right(), box.top(), 1, box.height()), marks.FrameColor);
    painter.drawText(mark.TextTopLeft + QPoint(0, ascent), text);
}

} // namespace

ChartLayout LayoutBarChart(const ChartSettings& chart, const BarSeriesSettings& series,
                           const std::vector<ChartPoint>& points, const NumberSymbols& symbols, QSize size)
{
    return Layout(chart, series, points, BarChartMarkTexts(series, points, symbols), size);
}

void PaintBarChart(const ChartSettings& chart, const BarSeriesSettings& series, const std::vector<ChartPoint>& points,
                   const NumberSymbols& symbols, QSize size, QPainter& painter)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const std::vector<QString> texts = BarChartMarkTexts(series, points, symbols);
    const ChartLayout layout = Layout(chart, series, points, texts, size);

    painter.fillRect(QRect(QPoint(0, 0), size), chart.Color);
    if (chart.BottomAxis.Visible) PaintAxis(painter, layout, chart.BottomAxis, points);

    for (std::size_t i = 0; i < points.size(); ++i)
        if (layout.Bars[i].Shown) PaintBar(painter, layout.Bars[i], layout.Depth, points[i].Color, series);

    if (series.Marks.Visible) {
        painter.setFont(series.Marks.Font);
        painter.setPen(series.Marks.FontColor);
        const int ascent = QFontMetrics(series.Marks.Font).ascent();
        for (std::size_t i = 0; i < points.size(); ++i)
            if (layout.Marks[i].Shown) PaintMark(painter, layout.Marks[i], texts[i], series.Marks, ascent);
    }
    painter.restore();
}

} // namespace kit
