// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "ReportShape.h"

#include <QPainter>

namespace kit {

ReportShape::ReportShape(QString name, const ReportRect& rect, const ReportShapeSettings& settings)
    : ReportElement(std::move(name), rect), m_settings(settings)
{
}

ReportPaint ReportShape::print() const
{
    return [rect = rect(), colour = m_settings.fillColour](QPainter& painter, const ReportPageMap& map) {
        painter.fillRect(map.rect(rect), colour);
    };
}

} // namespace kit
