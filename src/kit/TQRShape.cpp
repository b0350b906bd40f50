#include "kit/TQRShape.h"

#include <QPainter>

namespace kit {

TQRShape::TQRShape(QString name, const TQRRect& rect, const TQRShapeSettings& settings)
    : TQRPrintable(std::move(name), rect), m_settings(settings)
{
}

TQRPaint TQRShape::Print(const TQRPageMap& map) const
{
    return [area = map.Rect(Rect()), color = m_settings.BrushColor](QPainter& painter) { painter.fillRect(area, color); };
}

} // namespace kit
