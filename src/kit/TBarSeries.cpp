#include "kit/TBarSeries.h"

namespace kit {

void TBarSeries::Clear()
{
    m_points.clear();
    if (OnChanged) OnChanged();
}

void TBarSeries::Add(double value, const QString& label, const QColor& color)
{
    m_points.push_back({value, label, color});
    if (OnChanged) OnChanged();
}

} // namespace kit
