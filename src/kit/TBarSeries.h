// The points of one bar series: value, label and colour, kept in insertion order.
#pragma once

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

    const std::vector<TChartPoint>& Points() const { return m_points; }

    // Set by the chart that shows the series.
    std::function<void()> OnChanged;

private:
    std::vector<TChartPoint> m_points;
};

} // namespace kit
