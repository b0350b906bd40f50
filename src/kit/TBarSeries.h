// The points of one bar series: value, label and colour, kept in insertion order, with the
// series' own settings (bar width, gradient, value marks).
#pragma once

#include "kit/ChartSettings.h"

#include <QColor>
#include <QString>

#include <functional>
#include <vector>

namespace kit {

struct TChartPoint {
    double Value = 0;
    QString Label;
    QColor Color;

    bool operator==(const TChartPoint&) const = default;
};

class TBarSeries {
public:
    // Both only mark the owning chart for repainting; it paints once from the final content.
    void Clear();
    void Add(double value, const QString& label, const QColor& color);

    // Takes the other series' settings and points; the owner binding (OnChanged) stays ours.
    void Assign(const TBarSeries& source);

    const std::vector<TChartPoint>& Points() const { return m_points; }

    const TBarSeriesSettings& Settings() const { return m_settings; }
    void SetSettings(const TBarSeriesSettings& settings);

    // Set by the chart that shows the series.
    std::function<void()> OnChanged;

private:
    void Changed();

    std::vector<TChartPoint> m_points;
    TBarSeriesSettings m_settings;
};

} // namespace kit
