// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "OutlineShape.h"

#include <QEvent>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace kit {

OutlineShape::OutlineShape(QWidget* parent, const OutlineShapeSettings& settings)
    : QWidget(parent), m_settings(settings)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(parent->rect());
    parent->installEventFilter(this);
}

RoundRectGeometry OutlineShape::Geometry(QSize size, int penWidth)
{
    RoundRectGeometry g;
    g.Inset = penWidth / 2;
    g.PathWidth = size.width() - penWidth + 1;
    g.PathHeight = size.height() - penWidth + 1;
    g.Corner = std::min(g.PathWidth, g.PathHeight) / 4;
    return g;
}

void OutlineShape::paintEvent(QPaintEvent*)
{
    const RoundRectGeometry g = Geometry(size(), m_settings.PenWidth);
    if (g.PathWidth < 1 || g.PathHeight < 1) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(m_settings.PenColor, m_settings.PenWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // Right and bottom are exclusive: the pen's centre runs over the last column and row inside.
    painter.drawRoundedRect(QRectF(g.Inset, g.Inset, g.PathWidth - 1, g.PathHeight - 1), g.Corner / 2.0, g.Corner / 2.0,
                            Qt::AbsoluteSize);
}

bool OutlineShape::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return false;
}

} // namespace kit
