#include "kit/TChart.h"

#include "kit/TFormatSettings.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

namespace kit {

TChart::TChart(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent); // the white ground covers every pixel
    // Clear and Add only schedule a paint: the chart is drawn once from its final content, and a
    // refill that ends with the same content only copies the picture it already has.
    m_series.OnChanged = [this] { update(); };
    ApplyInputSetting();
}

TChart::TPictureKey TChart::CurrentKey() const
{
    const TFormatSettings& symbols = FormatSettings();
    return {m_series.Points(), m_settings,          m_series.Settings(),         size(),
            devicePixelRatioF(), symbols.DecimalSeparator, symbols.ThousandSeparator};
}

void TChart::SetSettings(const TChartSettings& settings)
{
    m_settings = settings;
    ApplyInputSetting();
    update();
}

void TChart::Assign(const TChart& source)
{
    if (&source == this) return;
    m_settings = source.m_settings;
    ApplyInputSetting();
    m_series.Assign(source.m_series);
    update();
}

void TChart::ApplyInputSetting()
{
    setAttribute(Qt::WA_TransparentForMouseEvents, !m_settings.Enabled);
    setFocusPolicy(m_settings.Enabled ? Qt::StrongFocus : Qt::NoFocus);
}

std::vector<QString> TChart::MarkTexts() const
{
    std::vector<QString> texts;
    for (const TChartPoint& point : m_series.Points())
        texts.push_back(FormatNumber(point.Value, m_series.Settings().Marks.Format, FormatSettings()));
    return texts;
}

TChartLayout TChart::Layout(QSize size) const
{
    const QFontMetrics labels(m_settings.BottomAxis.LabelsFont);
    const QFontMetrics marks(m_series.Settings().Marks.Font);
    TChartMetrics metrics;
    metrics.LabelHeight = labels.height();
    metrics.MarkHeight = marks.height();
    metrics.MarkPadding = marks.horizontalAdvance(QStringLiteral("W"));
    std::vector<double> values;
    for (const TChartPoint& point : m_series.Points()) {
        values.push_back(point.Value);
        metrics.LabelWidths.push_back(labels.horizontalAdvance(point.Label));
    }
    for (const QString& text : MarkTexts()) metrics.MarkWidths.push_back(marks.horizontalAdvance(text));
    return LayoutChart(size, m_settings, m_series.Settings(), values, metrics);
}

namespace {

void PaintAxis(QPainter& painter, const TChartLayout& layout, const TChartAxisSettings& axis,
               const std::vector<TChartPoint>& points)
{
    painter.setFont(axis.LabelsFont);
    painter.setPen(axis.LabelsColor);
    const int ascent = QFontMetrics(axis.LabelsFont).ascent();
    for (const TChartLabel& label : layout.Labels)
        painter.drawText(QPoint(label.Left, layout.LabelTop + ascent), points[label.Index].Label);

    painter.fillRect(QRect(layout.Left, layout.Bottom, layout.Right - layout.Left, axis.LineWidth), axis.LineColor);
    const int tickTop = layout.Bottom + axis.LineWidth;
    for (const TChartLabel& label : layout.Labels)
        painter.fillRect(QRect(label.Centre, tickTop, 1, axis.TickLength), axis.TickColor);
    for (const QPoint& dot : layout.GridDots) painter.fillRect(QRect(dot, QSize(1, 1)), axis.GridColor);
    for (int x : layout.MinorTicks) painter.fillRect(QRect(x, tickTop, 1, axis.MinorTickLength), axis.TickColor);
}

void PaintBar(QPainter& painter, const TChartBar& bar, int depth, const QColor& color,
              const TBarSeriesSettings& series)
{
    // The box's front, top and right faces are the front face slid back one pixel at a time; a
    // face without height still leaves its top face, one row per step.
    const QRect& front = bar.Front;
    painter.fillRect(front, color);
    for (int z = 1; z <= depth; ++z)
        painter.fillRect(QRect(front.left() + z, front.top() - z, front.width(), std::max(front.height(), 1)), color);
    if (!series.Gradient) return;
    for (const TGradientBand& band : GradientBands(front.height(), color, series.GradientEnd))
        painter.fillRect(QRect(front.left(), front.top() + band.Top, front.width(), band.Height), band.Color);
}

void PaintMark(QPainter& painter, const TChartMark& mark, const QString& text, const TChartMarksSettings& marks,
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

void TChart::PaintTo(QPainter& painter, QSize size) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const TChartLayout layout = Layout(size);
    const std::vector<TChartPoint>& points = m_series.Points();
    const TBarSeriesSettings& series = m_series.Settings();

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

void TChart::paintEvent(QPaintEvent* event)
{
    // The picture is drawn once per content and copied on every other repaint.
    TPictureKey key = CurrentKey();
    if (!m_pictureKey || !(*m_pictureKey == key)) {
        m_picture = QImage(size() * key.DevicePixelRatio, QImage::Format_RGB32);
        m_picture.setDevicePixelRatio(key.DevicePixelRatio);
        QPainter picturePainter(&m_picture);
        PaintTo(picturePainter, size());
        m_pictureKey = std::move(key);
    }
    QPainter painter(this);
    painter.drawImage(event->rect(), m_picture, QRectF(event->rect().topLeft() * m_picture.devicePixelRatio(),
                                                       event->rect().size() * m_picture.devicePixelRatio()));
}

} // namespace kit
