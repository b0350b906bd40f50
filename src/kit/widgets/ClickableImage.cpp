// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "ClickableImage.h"

#include "EventGuard.h"

#include <QMouseEvent>
#include <QPainter>

namespace kit {

ClickableImage::ClickableImage(QWidget* parent, const QPixmap& picture) : QWidget(parent), m_picture(picture)
{
    setCursor(Qt::PointingHandCursor);
    resize(picture.deviceIndependentSize().toSize());
}

void ClickableImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

void ClickableImage::mousePressEvent(QMouseEvent* event)
{
    // Taken, so the release comes here too; the window's mover watches presses on its own.
    if (event->button() == Qt::LeftButton) m_pressed = true;
}

void ClickableImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed) return;
    m_pressed = false;
    // The window may have moved under the pointer during a drag: what counts is where the
    // pointer is now over the picture, as the release itself says (not through where the toolkit
    // last heard the window stands, which under a window manager can lag behind).
    if (rect().contains(event->position().toPoint())) guarded([this] { emit clicked(); });
}

} // namespace kit
