// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "OutlineShape.h"

#include "AccessibleWidget.h"

#include <QEvent>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace kit {

// Lays a click-through widget over its parent and draws a rounded outline just inside the edges.
// The event filter on the parent keeps both the same size, and each repaint derives the path
// afresh from the current size and the pen width, so no geometry is stored.
OutlineShape::OutlineShape(QWidget* parent, const OutlineShapeSettings& settings)
    : QWidget(parent), m_settings(settings)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    leaveOutOfAccessibleTree(this); // nothing to read
    setGeometry(parent->rect());
    parent->installEventFilter(this);
}

// Insets the path by half the pen so that the stroke stays inside. For 100 × 60 and a pen of 5,
// the inset is 2, the path 96 × 56 and the corner 14, drawn with radius 7.
RoundRectGeometry OutlineShape::roundRectGeometry(QSize size, int penWidth)
{
    RoundRectGeometry g;
    g.inset = penWidth / 2;
    g.pathWidth = size.width() - penWidth + 1;
    g.pathHeight = size.height() - penWidth + 1;
    g.corner = std::min(g.pathWidth, g.pathHeight) / 4;
    return g;
}

void OutlineShape::paintEvent(QPaintEvent*)
{
    const RoundRectGeometry g = roundRectGeometry(size(), m_settings.penWidth);
    // A pen wider than the widget leaves no path: width 3 with pen 4 gives 0.
    if (g.pathWidth < 1 || g.pathHeight < 1) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(m_settings.penColour, m_settings.penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // Right and bottom are exclusive: the pen's centre runs over the last column and row inside.
    painter.drawRoundedRect(QRectF(g.inset, g.inset, g.pathWidth - 1, g.pathHeight - 1), g.corner / 2.0, g.corner / 2.0,
                            Qt::AbsoluteSize);
}

bool OutlineShape::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return false;
}

} // namespace kit
