// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The points of one bar series: value, label and colour, kept in insertion order, with the
// series' own settings (bar width, gradient, value marks).
#pragma once

#include "ChartPoint.h"
#include "ChartSettings.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

namespace kit {

class BarSeries : public QObject {
    Q_OBJECT
public:
    explicit BarSeries(QObject* parent = nullptr) : QObject(parent) {}

    // Both only mark the owning chart for repainting; it paints once from the final content.
    void clear();
    void add(double value, const QString& label, const QColor& colour);
    // The whole content at once: one change, none when it is the content already there.
    void setPoints(std::vector<ChartPoint> points);

    const std::vector<ChartPoint>& points() const { return m_points; }

    const BarSeriesSettings& settings() const { return m_settings; }
    void setSettings(const BarSeriesSettings& settings);

signals:
    // Content or settings changed; the chart that shows the series repaints.
    void changed();

private:
    std::vector<ChartPoint> m_points;
    BarSeriesSettings m_settings;
};

} // namespace kit
