// The chart area of a report band: holds a chart of its own, drawn at a fixed size in units of
// 1/96 inch and scaled into its area as vector drawing, so it prints at the screen's scale.
#pragma once

#include "kit/TQuickRep.h"

#include <QSize>

#include <memory>

namespace kit {

class TChart;

struct TQRChartSettings {
    QSize DrawSize{433, 233}; // units of 1/96 inch

    bool operator==(const TQRChartSettings&) const = default;
};

class TQRChart : public TQRPrintable {
public:
    TQRChart(QString name, const TQRRect& rect, const TQRChartSettings& settings);
    ~TQRChart() override;

    const TQRChartSettings& Settings() const { return m_settings; }

    // The report's own chart, never shown on screen.
    TChart& Chart() { return *m_chart; }
    const TChart& Chart() const { return *m_chart; }

    // Draws a copy of the chart as it is now.
    TQRPaint Print(const TQRPageMap& map) const override;

private:
    TQRChartSettings m_settings;
    std::unique_ptr<TChart> m_chart;
};

} // namespace kit
