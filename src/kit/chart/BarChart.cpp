// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "BarChart.h"

#include "NumberSymbols.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

namespace kit {

BarChart::BarChart(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent); // the white ground covers every pixel
    // Clear and Add only schedule a paint: the chart is drawn once from its final content, and a
    // refill that ends with the same content only copies the picture it already has.
    connect(&m_series, &BarSeries::changed, this, qOverload<>(&QWidget::update));
    ApplyInputSetting();
}

BarChart::PictureKey BarChart::CurrentKey() const
{
    const NumberSymbols& symbols = CurrentNumberSymbols();
    return {m_series.Points(),        m_settings,
            m_series.Settings(),      size(),
            devicePixelRatioF(),      symbols.DecimalSeparator,
            symbols.ThousandSeparator};
}

void BarChart::SetSettings(const ChartSettings& settings)
{
    m_settings = settings;
    ApplyInputSetting();
    update();
}

void BarChart::Assign(const BarChart& source)
{
    if (&source == this) return;
    m_settings = source.m_settings;
    ApplyInputSetting();
    m_series.Assign(source.m_series);
    update();
}

void BarChart::ApplyInputSetting()
{
    setAttribute(Qt::WA_TransparentForMouseEvents, !m_settings.Enabled);
    setFocusPolicy(m_settings.Enabled ? Qt::StrongFocus : Qt::NoFocus);
}

std::vector<QString> BarChart::MarkTexts() const
{
    std::vector<QString> texts;
    for (const ChartPoint& point : m_series.Points())
        texts.push_back(FormatNumber(point.Value, m_series.Settings().Marks.Format, CurrentNumberSymbols()));
    return texts;
}

ChartLayout BarChart::Layout(QSize size) const
{
    const QFontMetrics labels(m_settings.BottomAxis.LabelsFont);
    const QFontMetrics marks(m_series.Settings().Marks.Font);
    ChartMetrics metrics;
    metrics.LabelHeight = labels.height();
    metrics.MarkHeight = marks.height();
    metrics.MarkPadding = marks.horizontalAdvance(QStringLiteral("W"));
    std::vector<double> values;
    for (const ChartPoint& point : m_series.Points()) {
        values.push_back(point.Value);
        metrics.LabelWidths.push_back(labels.horizontalAdvance(point.Label));
    }
    for (const QString& text : MarkTexts()) metrics.MarkWidths.push_back(marks.horizontalAdvance(text));
    return LayoutChart(size, m_settings, m_series.Settings(), values, metrics);
}

namespace {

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

void BarChart::PaintTo(QPainter& painter, QSize size) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const ChartLayout layout = Layout(size);
    const std::vector<ChartPoint>& points = m_series.Points();
    const BarSeriesSettings& series = m_series.Settings();

    painter.fillRect(QRect(QPoint(0, 0), size), m_settings.Color);
    if (m_settings.BottomAxis.Visible) PaintAxis(painter, layout, m_settings.BottomAxis, points);

    for (std::size_t i = 0; i < points.size(); ++i)
        if (layout.Bars[i].Shown) PaintBar(painter, layout.Bars[i], layout.Depth, points[i].Color, series);

    if (series.Marks.Visible) {
        const std::vector<QString> texts = MarkTexts();
        painter.setFont(series.Marks.Font);
        painter.setPen(series.Marks.FontColor);
        const int ascent = QFontMetrics(series.Marks.Font).ascent();
        for (std::size_t i = 0; i < points.size(); ++i)
            if (layout.Marks[i].Shown) PaintMark(painter, layout.Marks[i], texts[i], series.Marks, ascent);
    }
    painter.restore();
}

void BarChart::paintEvent(QPaintEvent* event)
{
    // The picture is drawn once per content and copied on every other repaint.
    PictureKey key = CurrentKey();
    if (!m_pictureKey || !(*m_pictureKey == key)) {
        m_picture = QImage(size() * key.DevicePixelRatio, QImage::Format_RGB32);
        m_picture.setDevicePixelRatio(key.DevicePixelRatio);
        QPainter picturePainter(&m_picture);
        PaintTo(picturePainter, size());
        m_pictureKey = std::move(key);
    }
    QPainter painter(this);
    painter.drawImage(event->rect(), m_picture,
                      QRectF(event->rect().topLeft() * m_picture.devicePixelRatio(),
                             event->rect().size() * m_picture.devicePixelRatio()));
}

} // namespace kit
