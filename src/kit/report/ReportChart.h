// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The chart area of a report band: holds a chart of its own, drawn at a fixed size in units of
// 1/96 inch and scaled into its area as vector drawing, so it prints at the screen's scale.
#pragma once

#include "Report.h"

#include <QSize>

#include <memory>

namespace kit {

class BarChart;

struct ReportChartSettings {
    QSize DrawSize{433, 233}; // units of 1/96 inch

    bool operator==(const ReportChartSettings&) const = default;
};

class ReportChart : public ReportElement {
public:
    ReportChart(QString name, const ReportRect& rect, const ReportChartSettings& settings);
    ~ReportChart() override;

    const ReportChartSettings& Settings() const { return m_settings; }

    // The report's own chart, never shown on screen.
    BarChart& Chart() { return *m_chart; }
    const BarChart& Chart() const { return *m_chart; }

    // Draws a copy of the chart as it is now.
    ReportPaint Print(const ReportPageMap& map) const override;

private:
    ReportChartSettings m_settings;
    std::unique_ptr<BarChart> m_chart;
};

} // namespace kit
