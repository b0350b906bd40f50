// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The chart area of a report band: holds what the chart shows, as values, and draws it through
// the charts' one painting path at a fixed size in units of 1/96 inch, scaled into its area as
// vector drawing, so it prints at the screen's scale.
#pragma once

#include "ChartPoint.h"
#include "ChartSettings.h"
#include "Report.h"

#include <QSize>

#include <vector>

namespace kit {

struct ReportChartSettings {
    QSize drawSize{433, 233}; // units of 1/96 inch

    bool operator==(const ReportChartSettings&) const = default;
};

class ReportChart : public ReportElement {
public:
    ReportChart(QString name, const ReportRect& rect, const ReportChartSettings& settings);

    const ReportChartSettings& settings() const { return m_settings; }

    // What the chart shows, taken whole: it replaces what the area held.
    void setChart(const ChartSettings& chart, const BarSeriesSettings& series, std::vector<ChartPoint> points);
    const ChartSettings& chart() const { return m_chart; }
    const BarSeriesSettings& series() const { return m_series; }
    const std::vector<ChartPoint>& points() const { return m_points; }

    // Takes the chart as it is now, with the number symbols in force.
    ReportPaint print() const override;

private:
    ReportChartSettings m_settings;
    ChartSettings m_chart;
    BarSeriesSettings m_series;
    std::vector<ChartPoint> m_points;
};

} // namespace kit
