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
    // clear() and add() only schedule a paint: the chart is drawn once from its final content, and a
    // refill that ends with the same content only copies the picture it already has.
    connect(&m_series, &BarSeries::changed, this, qOverload<>(&QWidget::update));
    applyInputSetting();
}

BarChart::PictureKey BarChart::currentKey() const
{
    const NumberSymbols& symbols = currentNumberSymbols();
    return {m_series.points(),        m_settings,
            m_series.settings(),      size(),
            devicePixelRatioF(),      symbols.decimalSeparator,
            symbols.thousandSeparator};
}

void BarChart::setSettings(const ChartSettings& settings)
{
    m_settings = settings;
    applyInputSetting();
    update();
}

void BarChart::applyInputSetting()
{
    setAttribute(Qt::WA_TransparentForMouseEvents, !m_settings.enabled);
    setFocusPolicy(m_settings.enabled ? Qt::StrongFocus : Qt::NoFocus);
}

std::vector<QString> BarChart::markTexts() const
{
    return barChartMarkTexts(m_series.settings(), m_series.points(), currentNumberSymbols());
}

ChartLayout BarChart::chartLayout(QSize size) const
{
    return layoutBarChart(m_settings, m_series.settings(), m_series.points(), currentNumberSymbols(), size);
}

void BarChart::paintTo(QPainter& painter, QSize size) const
{
    paintBarChart(m_settings, m_series.settings(), m_series.points(), currentNumberSymbols(), size, painter);
}

void BarChart::paintEvent(QPaintEvent* event)
{
    // The picture is drawn once per content and copied on every other repaint.
    PictureKey key = currentKey();
    if (!m_pictureKey || !(*m_pictureKey == key)) {
        m_picture = QImage(size() * key.devicePixelRatio, QImage::Format_RGB32);
        m_picture.setDevicePixelRatio(key.devicePixelRatio);
        QPainter picturePainter(&m_picture);
        paintTo(picturePainter, size());
        m_pictureKey = std::move(key);
    }
    QPainter painter(this);
    painter.drawImage(event->rect(), m_picture,
                      QRectF(event->rect().topLeft() * m_picture.devicePixelRatio(),
                             event->rect().size() * m_picture.devicePixelRatio()));
}

} // namespace kit
