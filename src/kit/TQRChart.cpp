#include "kit/TQRChart.h"

#include "kit/TChart.h"

#include <QPainter>

namespace kit {

TQRChart::TQRChart(QString name, const TQRRect& rect, const TQRChartSettings& settings)
    : TQRPrintable(std::move(name), rect), m_settings(settings), m_chart(std::make_unique<TChart>())
{
    m_chart->setObjectName(Name());
    m_chart->resize(settings.DrawSize);
}

TQRChart::~TQRChart() = default;

TQRPaint TQRChart::Print(const TQRPageMap& map) const
{
    auto copy = std::make_shared<TChart>();
    copy->Assign(*m_chart);
    const QRect area = map.Rect(Rect());
    const QSize drawSize = m_settings.DrawSize;
    return [copy, area, drawSize](QPainter& painter) {
        painter.save();
        painter.setClipRect(area);
        painter.translate(area.topLeft());
        painter.scale(double(area.width()) / drawSize.width(), double(area.height()) / drawSize.height());
        copy->PaintTo(painter, drawSize);
        painter.restore();
    };
}

} // namespace kit
