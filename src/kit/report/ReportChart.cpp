// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "ReportChart.h"

#include "BarChart.h"

#include <QPainter>

namespace kit {

ReportChart::ReportChart(QString name, const ReportRect& rect, const ReportChartSettings& settings)
    : ReportElement(std::move(name), rect), m_settings(settings), m_chart(std::make_unique<BarChart>())
{
    m_chart->setObjectName(Name());
    m_chart->resize(settings.DrawSize);
}

ReportChart::~ReportChart() = default;

ReportPaint ReportChart::Print(const ReportPageMap& map) const
{
    auto copy = std::make_shared<BarChart>();
    copy->Assign(*m_chart);
    const QRect area = map.Rect(Rect());
    const QSize drawSize = m_settings.DrawSize;
    return [copy, area, drawSize](QPainter& painter) {
        painter.save();
        painter.setClipRect(area);
        painter.translate(area.topLeft());
        painter.scale(double(area.width()) / drawSize.width(), double(area.height()) / drawSize.height());
        copy->PaintTo(painter, drawSize);
        painter.restore();
    };
}

} // namespace kit
