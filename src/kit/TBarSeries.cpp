#include "kit/TBarSeries.h"

namespace kit {

void TBarSeries::Clear()
{
    m_points.clear();
    Changed();
}

void TBarSeries::Add(double value, const QString& label, const QColor& color)
{
    m_points.push_back({value, label, color});
    Changed();
}

void TBarSeries::Assign(const TBarSeries& source)
{
    if (&source == this) return;
    m_points = source.m_points;
    m_settings = source.m_settings;
    Changed();
}

void TBarSeries::SetSettings(const TBarSeriesSettings& settings)
{
    m_settings = settings;
    Changed();
}

void TBarSeries::Changed()
{
    if (OnChanged) OnChanged();
}

} // namespace kit
