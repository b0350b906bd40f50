// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "RoundedCard.h"

#include "RoundRectRegion.h"

#include <QPainter>

#include <algorithm>

namespace kit {

RoundedCard::RoundedCard(QWidget* parent) : QWidget(parent)
{
    UpdateMask();
}

void RoundedCard::SetSettings(const RoundedCardSettings& settings)
{
    m_settings = settings;
    UpdateMask();
    update();
}

void RoundedCard::UpdateMask()
{
    setMask(RoundRectRegion(0, 0, width(), height(), m_settings.CornerWidth, m_settings.CornerHeight));
}

void RoundedCard::resizeEvent(QResizeEvent*)
{
    UpdateMask();
}

void RoundedCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int w = width(), h = height();
    painter.fillRect(rect(), m_settings.Color);
    painter.fillRect(QRect(0, 0, w, 1), m_settings.BevelHighlight);
    painter.fillRect(QRect(0, 0, 1, h), m_settings.BevelHighlight);
    painter.fillRect(QRect(0, h - 1, w, 1), m_settings.BevelShadow);
    painter.fillRect(QRect(w - 1, 0, 1, h), m_settings.BevelShadow);
}

} // namespace kit
