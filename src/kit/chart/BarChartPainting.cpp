// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "BarChartPainting.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cwchar>

namespace kit {

std::vector<QString> BarChartMarkTexts(const BarSeriesSettings& series, const std::vector<ChartPoint>& points,
                                       const NumberSymbols& symbols)
{
    std::vector<QString> texts;
    for (const ChartPoint& point : points) texts.push_back(FormatNumber(point.Value, series.Marks.Format, symbols));
    return texts;
}

namespace {

// Fills rectangles of one solid colour. A chart is a few hundred of them (grid dots, the faces of
// the boxes, a band per row of a bar's gradient). When the painter draws straight onto a picture
// in whole device pixels with nothing in the way (the screen chart's own picture), the pixels are
// written directly: exactly those fillRect would set, without its cost per call. Anything else
// (paper, a clip, a colour that is not opaque) goes through the painter.
class RectFiller {
public:
    explicit RectFiller(QPainter& painter) : m_painter(painter)
    {
        QPaintDevice* device = painter.device();
        const QTransform& t = painter.deviceTransform();
        const bool wholePixels = t.type() <= QTransform::TxScale && t.dx() == 0 && t.dy() == 0 && t.m11() == t.m22() &&
                                 t.m11() >= 1 && t.m11() == int(t.m11());
        if (!device || device->devType() != QInternal::Image || !wholePixels || painter.hasClipping() ||
            painter.compositionMode() != QPainter::CompositionMode_SourceOver)
            return;
        auto* image = static_cast<QImage*>(device);
        if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied) return;
        m_image = image;
        m_scale = int(t.m11());
    }

    // Whether the pixels are written directly (then one span a row costs no more than a rectangle).
    bool Direct() const { return m_image != nullptr; }

    void operator()(const QRect& rect, const QColor& color)
    {
        if (!m_image || color.alpha() != 255) {
            m_painter.fillRect(rect, color);
            return;
        }
        const QRect pixels =
            QRect(rect.x() * m_scale, rect.y() * m_scale, rect.width() * m_scale, rect.height() * m_scale)
                .intersected(m_image->rect());
        if (pixels.isEmpty()) return;
        if (pixels == m_image->rect()) return m_image->fill(color.rgb()); // the background
        const QRgb value = color.rgb();                                   // opaque: the same word in both formats
        const qsizetype stride = m_image->bytesPerLine();
        uchar* row = m_image->bits() + pixels.top() * stride;
        // The C library's wide fill is the vectorised one (a plain loop compiles to a store a pixel).
        static_assert(sizeof(wchar_t) == sizeof(QRgb));
        for (int y = 0; y < pixels.height(); ++y, row += stride)
            std::wmemset(reinterpret_cast<wchar_t*>(row) + pixels.left(), static_cast<wchar_t>(value),
                         std::size_t(pixels.width()));
    }

private:
    QPainter& m_painter;
    QImage* m_image = nullptr;
    int m_scale = 1;
};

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

void PaintAxis(QPainter& painter, RectFiller& fill, const ChartLayout& layout, const ChartAxisSettings& axis,
               const std::vector<ChartPoint>& points)
{
    painter.setFont(axis.LabelsFont);
    painter.setPen(axis.LabelsColor);
    const int ascent = QFontMetrics(axis.LabelsFont).ascent();
    for (const ChartLabel& label : layout.Labels)
        painter.drawText(QPoint(label.Left, layout.LabelTop + ascent), points[label.Index].Label);

    fill(QRect(layout.Left, layout.Bottom, layout.Right - layout.Left, axis.LineWidth), axis.LineColor);
    const int tickTop = layout.Bottom + axis.LineWidth;
    for (const ChartLabel& label : layout.Labels)
        fill(QRect(label.Centre, tickTop, 1, axis.TickLength), axis.TickColor);
    for (const QPoint& dot : layout.GridDots) fill(QRect(dot, QSize(1, 1)), axis.GridColor);
    for (int x : layout.MinorTicks) fill(QRect(x, tickTop, 1, axis.MinorTickLength), axis.TickColor);
}

void PaintBar(RectFiller& fill, const ChartBar& bar, int depth, const QColor& color, const BarSeriesSettings& series)
{
    // The box's front, top and right faces are the front face slid back one pixel at a time; a
    // face without height still leaves its top face, one row per step.
    const QRect& front = bar.Front;
    if (fill.Direct() && front.width() > 0) {
        // The same pixels, each written once: row y holds the slides z with y inside them, an
        // unbroken run of z, so one span from the first slide's left to the last one's right.
        const int height = std::max(front.height(), 1);
        for (int y = front.top() - depth; y <= front.top() + height - 1; ++y) {
            int first = std::max(1, front.top() - y), last = std::min(depth, front.top() + height - 1 - y);
            if (front.height() > 0 && y >= front.top() && y <= front.bottom()) first = 0;
            if (first > last) continue;
            fill(QRect(front.left() + first, y, last - first + front.width(), 1), color);
        }
    } else {
        fill(front, color);
        for (int z = 1; z <= depth; ++z)
            fill(QRect(front.left() + z, front.top() - z, front.width(), std::max(front.height(), 1)), color);
    }
    if (!series.Gradient) return;
    for (const GradientBand& band : GradientBands(front.height(), color, series.GradientEnd))
        fill(QRect(front.left(), front.top() + band.Top, front.width(), band.Height), band.Color);
}

void PaintMark(QPainter& painter, RectFiller& fill, const ChartMark& mark, const QString& text,
               const ChartMarksSettings& marks, int ascent)
{
    fill(mark.Arrow, marks.ArrowColor);
    const QRect& box = mark.Box;
    fill(box, marks.Color);
    fill(QRect(box.left(), box.top(), box.width(), 1), marks.FrameColor);
    fill(QRect(box.left(), box.bottom(), box.width(), 1), marks.FrameColor);
    fill(QRect(box.left(), box.top(), 1, box.height()), marks.FrameColor);
    fill(QRect(box.right(), box.top(), 1, box.height()), marks.FrameColor);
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

    RectFiller fill(painter);
    fill(QRect(QPoint(0, 0), size), chart.Color);
    if (chart.BottomAxis.Visible) PaintAxis(painter, fill, layout, chart.BottomAxis, points);

    for (std::size_t i = 0; i < points.size(); ++i)
        if (layout.Bars[i].Shown) PaintBar(fill, layout.Bars[i], layout.Depth, points[i].Color, series);

    if (series.Marks.Visible) {
        painter.setFont(series.Marks.Font);
        painter.setPen(series.Marks.FontColor);
        const int ascent = QFontMetrics(series.Marks.Font).ascent();
        for (std::size_t i = 0; i < points.size(); ++i)
            if (layout.Marks[i].Shown) PaintMark(painter, fill, layout.Marks[i], texts[i], series.Marks, ascent);
    }
    painter.restore();
}

} // namespace kit
