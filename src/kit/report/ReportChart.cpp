// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "ReportChart.h"

#include "BarChartPainting.h"
#include "NumberSymbols.h"

#include <QPainter>

namespace kit {

namespace {

// A font's copies share its data, and that data keeps the font engine last used with it: the
// page, painted on the print's thread, gets fonts of their own, apart from the screen chart's.
QFont ownFont(QFont font)
{
    if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize());
    else
        font.setPointSizeF(font.pointSizeF());
    return font;
}

} // namespace

ReportChart::ReportChart(QString name, const ReportRect& rect, const ReportChartSettings& settings)
    : ReportElement(std::move(name), rect), m_settings(settings)
{
}

void ReportChart::setChart(const ChartSettings& chart, const BarSeriesSettings& series, std::vector<ChartPoint> points)
{
    m_chart = chart;
    m_series = series;
    m_points = std::move(points);
}

ReportPaint ReportChart::print() const
{
    ChartSettings chart = m_chart;
    chart.bottomAxis.labelsFont = ownFont(chart.bottomAxis.labelsFont);
    BarSeriesSettings series = m_series;
    series.marks.font = ownFont(series.marks.font);
    return [rect = rect(), drawSize = m_settings.drawSize, chart = std::move(chart), series = std::move(series),
            points = m_points, symbols = currentNumberSymbols()](QPainter& painter, const ReportPageMap& map) {
        const QRect area = map.rect(rect);
        painter.save();
        painter.setClipRect(area);
        painter.translate(area.topLeft());
        painter.scale(double(area.width()) / drawSize.width(), double(area.height()) / drawSize.height());
        paintBarChart(chart, series, points, symbols, drawSize, painter);
        painter.restore();
    };
}

} // namespace kit
