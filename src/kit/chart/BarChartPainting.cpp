// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "BarChartPainting.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cwchar>

namespace kit {

std::vector<QString> barChartMarkTexts(const BarSeriesSettings& series, const std::vector<ChartPoint>& points,
                                       const NumberSymbols& symbols)
{
    std::vector<QString> texts;
    for (const ChartPoint& point : points) texts.push_back(formatNumber(point.value, series.marks.format, symbols));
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
    explicit RectFiller(QPainter& painter) : m_painter(&painter)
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
        m_clip = image->rect();
        m_bits = image->bits();
        m_stride = image->bytesPerLine();
    }

    // Straight into a picture at a whole scale, nothing written outside clip (in its pixels).
    RectFiller(QImage& image, int scale, const QRect& clip)
        : m_image(&image), m_scale(scale), m_clip(clip.intersected(image.rect())), m_bits(image.bits()),
          m_stride(image.bytesPerLine())
    {
    }

    // Whether the pixels are written directly (then one span a row costs no more than a rectangle).
    bool direct() const { return m_image != nullptr; }

    // One row of the chart's units from left, width wide, in an opaque colour; direct only.
    void span(int y, int left, int width, QRgb value)
    {
        const int x0 = std::max(left * m_scale, m_clip.left());
        const int x1 = std::min((left + width) * m_scale, m_clip.right() + 1);
        int y0 = std::max(y * m_scale, m_clip.top());
        const int y1 = std::min((y + 1) * m_scale, m_clip.bottom() + 1);
        if (x0 >= x1 || y0 >= y1) return;
        uchar* row = m_bits + y0 * m_stride;
        for (; y0 < y1; ++y0, row += m_stride)
            std::wmemset(reinterpret_cast<wchar_t*>(row) + x0, static_cast<wchar_t>(value), std::size_t(x1 - x0));
    }

    // Narrows rows first..last (the chart's units) to those that reach the clip; direct only.
    void clipRows(int& first, int& last) const
    {
        first = std::max(first, m_clip.top() / m_scale);
        last = std::min(last, m_clip.bottom() / m_scale);
    }

    // Two spans of one row side by side, from left to split and from split to right: the row's
    // bounds are worked out once; direct only.
    void spans(int y, int left, int split, int right, QRgb leftValue, QRgb rightValue)
    {
        int y0 = std::max(y * m_scale, m_clip.top());
        const int y1 = std::min((y + 1) * m_scale, m_clip.bottom() + 1);
        if (y0 >= y1) return;
        const int low = m_clip.left(), high = m_clip.right() + 1;
        const int a0 = std::max(left * m_scale, low), a1 = std::min(split * m_scale, high);
        const int b0 = std::max(split * m_scale, low), b1 = std::min(right * m_scale, high);
        uchar* row = m_bits + y0 * m_stride;
        for (; y0 < y1; ++y0, row += m_stride) {
            auto* pixels = reinterpret_cast<wchar_t*>(row);
            if (a0 < a1) std::wmemset(pixels + a0, static_cast<wchar_t>(leftValue), std::size_t(a1 - a0));
            if (b0 < b1) std::wmemset(pixels + b0, static_cast<wchar_t>(rightValue), std::size_t(b1 - b0));
        }
    }

    // Whether a rectangle can leave any pixel (false only for one wholly outside a direct clip).
    bool reaches(const QRect& rect) const
    {
        return !m_image ||
               QRect(rect.x() * m_scale, rect.y() * m_scale, rect.width() * m_scale, rect.height() * m_scale)
                   .intersects(m_clip);
    }

    void operator()(const QRect& rect, const QColor& colour)
    {
        if (m_painter && (!m_image || colour.alpha() != 255)) {
            m_painter->fillRect(rect, colour);
            return;
        }
        const QRect pixels =
            QRect(rect.x() * m_scale, rect.y() * m_scale, rect.width() * m_scale, rect.height() * m_scale)
                .intersected(m_clip);
        if (pixels.isEmpty()) return;
        if (pixels == m_image->rect()) return m_image->fill(colour.rgb()); // the background
        const QRgb value = colour.rgb();                                   // opaque: the same word in both formats
        const qsizetype stride = m_stride;
        uchar* row = m_bits + pixels.top() * stride;
        // The C library's wide fill is the vectorised one (a plain loop compiles to a store a pixel).
        static_assert(sizeof(wchar_t) == sizeof(QRgb));
        for (int y = 0; y < pixels.height(); ++y, row += stride)
            std::wmemset(reinterpret_cast<wchar_t*>(row) + pixels.left(), static_cast<wchar_t>(value),
                         std::size_t(pixels.width()));
    }

private:
    QPainter* m_painter = nullptr;
    QImage* m_image = nullptr;
    int m_scale = 1;
    QRect m_clip;
    uchar* m_bits = nullptr; // taken once: bits() checks for sharing on every call
    qsizetype m_stride = 0;
};

int measuredWidth(ChartText, const QFontMetrics& metrics, const QString& text)
{
    return metrics.horizontalAdvance(text);
}

ChartLayout computeLayout(const ChartSettings& chart, const BarSeriesSettings& series,
                          const std::vector<ChartPoint>& points, const std::vector<QString>& markTexts, QSize size,
                          const TextWidth& width)
{
    const QFontMetrics labels(chart.bottomAxis.labelsFont);
    const QFontMetrics marks(series.marks.font);
    ChartMetrics metrics;
    metrics.labelHeight = labels.height();
    metrics.markHeight = marks.height();
    metrics.markPadding = width(ChartText::Mark, marks, QStringLiteral("W"));
    std::vector<double> values;
    for (const ChartPoint& point : points) {
        values.push_back(point.value);
        metrics.labelWidths.push_back(width(ChartText::Label, labels, point.label));
    }
    for (const QString& text : markTexts) metrics.markWidths.push_back(width(ChartText::Mark, marks, text));
    return layoutChart(size, chart, series, values, metrics);
}

void paintAxis(QPainter& painter, RectFiller& fill, const ChartLayout& layout, const ChartAxisSettings& axis,
               const std::vector<ChartPoint>& points)
{
    painter.setFont(axis.labelsFont);
    painter.setPen(axis.labelsColour);
    const int ascent = QFontMetrics(axis.labelsFont).ascent();
    for (const ChartLabel& label : layout.labels)
        painter.drawText(QPoint(label.left, layout.labelTop + ascent), points[label.index].label);

    fill(QRect(layout.left, layout.bottom, layout.right - layout.left, axis.lineWidth), axis.lineColour);
    const int tickTop = layout.bottom + axis.lineWidth;
    for (const ChartLabel& label : layout.labels)
        fill(QRect(label.centre, tickTop, 1, axis.tickLength), axis.tickColour);
    for (const QPoint& dot : layout.gridDots) fill(QRect(dot, QSize(1, 1)), axis.gridColour);
    for (int x : layout.minorTicks) fill(QRect(x, tickTop, 1, axis.minorTickLength), axis.tickColour);
}

std::vector<QRgb> frontRowColours(int height, const QColor& bottom, const QColor& top)
{
    std::vector<QRgb> rows(std::size_t(std::max(height, 0)));
    for (const GradientBand& band : gradientBands(height, bottom, top))
        std::fill_n(rows.begin() + band.top, band.height, band.colour.rgb());
    return rows;
}

void paintBar(RectFiller& fill, const ChartBar& bar, int depth, const QColor& colour, const BarSeriesSettings& series,
              GradientRows* gradients = nullptr)
{
    // The box's front, top and right faces are the front face slid back one pixel at a time; a
    // face without height still leaves its top face, one row per step.
    const QRect& front = bar.front;
    if (!fill.reaches(
            QRect(front.left(), front.top() - depth, front.width() + depth, std::max(front.height(), 1) + depth)))
        return;
    if (fill.direct() && front.width() > 0 && colour.alpha() == 255) {
        // The same pixels, each written once: row y holds the slides z with y inside them, an
        // unbroken run of z, so one span from the first slide's left to the last one's right. A
        // row of the front face starts with the gradient's colour for that row, which would
        // otherwise be written over the bar's colour.
        std::vector<QRgb> computed;
        const std::vector<QRgb>* frontRows = &computed;
        if (series.gradient && front.height() > 0) {
            if (gradients)
                frontRows = &gradients->rows(front.height(), colour, series.gradientEnd);
            else
                computed = frontRowColours(front.height(), colour, series.gradientEnd);
        }
        const QRgb solid = colour.rgb();
        const int height = std::max(front.height(), 1);
        // A changed area holds a few bars of many: the rows it does not reach are not walked.
        int top = front.top() - depth, bottom = front.top() + height - 1;
        fill.clipRows(top, bottom);
        for (int y = top; y <= bottom; ++y) {
            int first = std::max(1, front.top() - y), last = std::min(depth, front.top() + height - 1 - y);
            if (front.height() > 0 && y >= front.top() && y <= front.bottom()) first = 0;
            if (first > last) continue;
            const int left = front.left() + first, width = last - first + front.width();
            if (first == 0 && !frontRows->empty()) {
                fill.spans(y, left, left + front.width(), left + width, (*frontRows)[std::size_t(y - front.top())],
                           solid);
            } else {
                fill.span(y, left, width, solid);
            }
        }
        return;
    }
    fill(front, colour);
    for (int z = 1; z <= depth; ++z)
        fill(QRect(front.left() + z, front.top() - z, front.width(), std::max(front.height(), 1)), colour);
    if (!series.gradient) return;
    for (const GradientBand& band : gradientBands(front.height(), colour, series.gradientEnd))
        fill(QRect(front.left(), front.top() + band.top, front.width(), band.height), band.colour);
}

// The framed box and its text, without the arrow.
void paintMarkBox(QPainter& painter, RectFiller& fill, const ChartMark& mark, const QString& text,
                  const ChartMarksSettings& marks, int ascent)
{
    const QRect& box = mark.box;
    fill(box, marks.colour);
    fill(QRect(box.left(), box.top(), box.width(), 1), marks.frameColour);
    fill(QRect(box.left(), box.bottom(), box.width(), 1), marks.frameColour);
    fill(QRect(box.left(), box.top(), 1, box.height()), marks.frameColour);
    fill(QRect(box.right(), box.top(), 1, box.height()), marks.frameColour);
    painter.drawText(mark.textTopLeft + QPoint(0, ascent), text);
}

void paintMark(QPainter& painter, RectFiller& fill, const ChartMark& mark, const QString& text,
               const ChartMarksSettings& marks, int ascent)
{
    fill(mark.arrow, marks.arrowColour);
    paintMarkBox(painter, fill, mark, text, marks, ascent);
}

void paintGround(QPainter& painter, RectFiller& fill, const ChartSettings& chart, const std::vector<ChartPoint>& points,
                 const ChartLayout& layout, QSize size)
{
    fill(QRect(QPoint(0, 0), size), chart.colour);
    if (chart.bottomAxis.visible) paintAxis(painter, fill, layout, chart.bottomAxis, points);
}

} // namespace

ChartLayout layoutBarChart(const ChartSettings& chart, const BarSeriesSettings& series,
                           const std::vector<ChartPoint>& points, const NumberSymbols& symbols, QSize size)
{
    return computeLayout(chart, series, points, barChartMarkTexts(series, points, symbols), size, measuredWidth);
}

ChartLayout layoutBarChart(const ChartSettings& chart, const BarSeriesSettings& series,
                           const std::vector<ChartPoint>& points, const std::vector<QString>& markTexts, QSize size,
                           const TextWidth& width)
{
    return computeLayout(chart, series, points, markTexts, size, width);
}

void paintBarChart(const ChartSettings& chart, const BarSeriesSettings& series, const std::vector<ChartPoint>& points,
                   const NumberSymbols& symbols, QSize size, QPainter& painter)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const std::vector<QString> texts = barChartMarkTexts(series, points, symbols);
    const ChartLayout layout = computeLayout(chart, series, points, texts, size, measuredWidth);

    RectFiller fill(painter);
    paintGround(painter, fill, chart, points, layout, size);

    for (std::size_t i = 0; i < points.size(); ++i)
        if (layout.bars[i].shown) paintBar(fill, layout.bars[i], layout.depth, points[i].colour, series);

    if (series.marks.visible) {
        painter.setFont(series.marks.font);
        painter.setPen(series.marks.fontColour);
        const int ascent = QFontMetrics(series.marks.font).ascent();
        for (std::size_t i = 0; i < points.size(); ++i)
            if (layout.marks[i].shown) paintMark(painter, fill, layout.marks[i], texts[i], series.marks, ascent);
    }
    painter.restore();
}

void paintBarChartGround(const ChartSettings& chart, const std::vector<ChartPoint>& points, const ChartLayout& layout,
                         QSize size, QPainter& painter)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    RectFiller fill(painter);
    paintGround(painter, fill, chart, points, layout, size);
    painter.restore();
}

const std::vector<QRgb>& GradientRows::rows(int height, const QColor& bottom, const QColor& top)
{
    for (const Face& face : m_faces)
        if (face.height == height && face.bottom == bottom.rgba() && face.top == top.rgba()) return face.rows;
    // A few dozen faces cover the heights a session of steps gives; past them it starts again.
    if (m_faces.size() >= 64) m_faces.clear();
    m_faces.push_back({height, bottom.rgba(), top.rgba(), frontRowColours(height, bottom, top)});
    return m_faces.back().rows;
}

void fillBarChartBars(QImage& picture, int scale, const QRect& clip, const ChartLayout& layout,
                      const std::vector<ChartPoint>& points, const BarSeriesSettings& series, GradientRows& gradients)
{
    RectFiller fill(picture, scale, clip);
    for (std::size_t i = 0; i < points.size() && i < layout.bars.size(); ++i)
        if (layout.bars[i].shown) paintBar(fill, layout.bars[i], layout.depth, points[i].colour, series, &gradients);
}

void fillBarChartArrow(QImage& picture, int scale, const QRect& clip, const ChartMark& mark,
                       const ChartMarksSettings& marks)
{
    RectFiller fill(picture, scale, clip);
    fill(mark.arrow, marks.arrowColour);
}

QImage paintBarChartMarkBox(const ChartMark& mark, const QString& text, const ChartMarksSettings& marks, int scale)
{
    QImage box(mark.box.size() * scale, QImage::Format_RGB32);
    box.setDevicePixelRatio(scale);
    // The box moved to the picture's origin: whole pixels, so the glyphs fall on the same pixels
    // they would at the box's place in the chart.
    ChartMark atOrigin = mark;
    const QPoint offset = -mark.box.topLeft();
    atOrigin.box.translate(offset);
    atOrigin.textTopLeft += offset;
    QPainter painter(&box);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(marks.font);
    painter.setPen(marks.fontColour);
    RectFiller fill(painter);
    paintMarkBox(painter, fill, atOrigin, text, marks, QFontMetrics(marks.font).ascent());
    return box;
}

} // namespace kit
