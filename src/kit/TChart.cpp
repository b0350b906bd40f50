#include "kit/TChart.h"

#include <QPainter>

namespace kit {

TChart::TChart(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // Clear and Add only schedule a paint: the chart is drawn once from its final content.
    m_series.OnChanged = [this] { update(); };
}

void TChart::paintEvent(QPaintEvent*)
{
    // The bars, axis and marks are drawn by the chart layout; until then only the white ground.
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}

} // namespace kit
