// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "BarChart.h"

#include "BarChartPainting.h"
#include "NumberSymbols.h"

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

void BarChart::ApplyInputSetting()
{
    setAttribute(Qt::WA_TransparentForMouseEvents, !m_settings.Enabled);
    setFocusPolicy(m_settings.Enabled ? Qt::StrongFocus : Qt::NoFocus);
}

std::vector<QString> BarChart::MarkTexts() const
{
    return BarChartMarkTexts(m_series.Settings(), m_series.Points(), CurrentNumberSymbols());
}

ChartLayout BarChart::Layout(QSize size) const
{
    return LayoutBarChart(m_settings, m_series.Settings(), m_series.Points(), CurrentNumberSymbols(), size);
}

void BarChart::PaintTo(QPainter& painter, QSize size) const
{
    PaintBarChart(m_settings, m_series.Settings(), m_series.Points(), CurrentNumberSymbols(), size, painter);
}

void BarChart::paintEvent(QPaintEvent* event)
{
    // The picture is drawn once per content and copied on every other repaint.
    PictureKey key = CurrentKey();
    if (!m_pictureKey || !(*m_pictureKey == key)) {
        m_picture = QImage(size() * key.DevicePixelRatio, QImage::Format_RGB32);
        m_picture.setDevicePixelRatio(key.DevicePixelRatio);
        QPainter picturePainter(&m_picture);
        PaintBarChart(m_settings, m_series.Settings(), m_series.Points(), CurrentNumberSymbols(), size(),
                      picturePainter);
        m_pictureKey = std::move(key);
    }
    QPainter painter(this);
    painter.drawImage(event->rect(), m_picture,
                      QRectF(event->rect().topLeft() * m_picture.devicePixelRatio(),
                             event->rect().size() * m_picture.devicePixelRatio()));
}

} // namespace kit
