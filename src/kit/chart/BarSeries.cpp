// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "BarSeries.h"

namespace kit {

void BarSeries::Clear()
{
    m_points.clear();
    Changed();
}

void BarSeries::Add(double value, const QString& label, const QColor& color)
{
    m_points.push_back({value, label, color});
    Changed();
}

void BarSeries::SetSettings(const BarSeriesSettings& settings)
{
    m_settings = settings;
    Changed();
}

void BarSeries::Changed()
{
    emit changed();
}

} // namespace kit
