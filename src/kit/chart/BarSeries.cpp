// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "BarSeries.h"

namespace kit {

void BarSeries::clear()
{
    // Emptied before the signal, so a directly connected slot reading points() sees the new
    // content; an already empty series still emits.
    m_points.clear();
    emit changed();
}

void BarSeries::add(double value, const QString& label, const QColor& colour)
{
    m_points.push_back({value, label, colour});
    emit changed();
}

void BarSeries::setPoints(std::vector<ChartPoint> points)
{
    if (points == m_points) return;
    m_points = std::move(points);
    emit changed();
}

void BarSeries::setSettings(const BarSeriesSettings& settings)
{
    // Unlike setPoints, nothing is compared here: equal settings still emit changed().
    m_settings = settings;
    emit changed();
}

} // namespace kit
