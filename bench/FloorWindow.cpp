// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "FloorWindow.h"

#include "Placement.h"

#include "MainWindowDefinition.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

FloorWindow::FloorWindow(const QString& text, QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setFixedSize(main_window::kClientSize);
    // Built once, like the main window's background: a paint only copies it.
    m_gradient = QImage(size(), QImage::Format_RGB32);
    QPainter p(&m_gradient);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0xF0, 0xF0, 0xF0));
    g.setColorAt(1, QColor(0x90, 0x90, 0x90));
    p.fillRect(m_gradient.rect(), g);
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (!text.isEmpty()) {
        auto* label = new QLabel(text, this);
        label->move(12, 12);
    }
}

void FloorWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shownOnce) return;
    m_shownOnce = true;
    // Centred the way the main window centres itself, so both cover the same pixels.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(kit::centreOver(QRect(QPoint(0, 0), screen->size()), size()));
}

void FloorWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, m_gradient);
    ++m_paints;
}

void FloorWindow::mousePressEvent(QMouseEvent*)
{
    update();
}
