// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "ReportLabel.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace kit {

ReportLabel::ReportLabel(QString name, const ReportRect& rect, const ReportLabelSettings& settings, QString caption)
    : ReportElement(std::move(name), rect), m_settings(settings), m_caption(std::move(caption))
{
}

ReportPaint ReportLabel::print() const
{
    QFont font(m_settings.fontFamily);
    // Points resolve against the printer's resolution when the painter draws.
    font.setPointSize(m_settings.pointSize);
    font.setBold(m_settings.bold);
    const QColor ink = m_settings.textColour.value_or(QGuiApplication::palette().color(QPalette::WindowText));
    const QColor background = m_settings.background;
    const int flags = m_settings.horizontalAlignment | Qt::AlignTop | (m_settings.wordWrap ? Qt::TextWordWrap : 0);
    return
        [rect = rect(), font, ink, background, flags, text = m_caption](QPainter& painter, const ReportPageMap& map) {
            const QRect area = map.rect(rect);
            painter.fillRect(area, background);
            painter.setFont(font);
            painter.setPen(ink);
            painter.drawText(area, flags, text); // clipped to the rectangle
        };
}

} // namespace kit
