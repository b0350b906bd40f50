// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "RoundedCard.h"

#include "AccessibleWidget.h"
#include "RoundRectRegion.h"

#include <QPainter>

#include <algorithm>

namespace kit {

RoundedCard::RoundedCard(QWidget* parent) : QWidget(parent)
{
    leaveOutOfAccessibleTree(this); // a reader finds what it holds in its place
    updateMask();
}

void RoundedCard::setSettings(const RoundedCardSettings& settings)
{
    m_settings = settings;
    // New corner sizes come without a resize event, so the mask is recut here too.
    updateMask();
    update();
}

void RoundedCard::updateMask()
{
    setMask(roundRectRegion(0, 0, width(), height(), m_settings.cornerWidth, m_settings.cornerHeight));
}

void RoundedCard::resizeEvent(QResizeEvent*)
{
    // A widget mask keeps its pixel shape when the widget resizes; without this a card that grows
    // would stay clipped to its old outline.
    updateMask();
}

void RoundedCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int w = width(), h = height();
    painter.fillRect(rect(), m_settings.colour);
    painter.fillRect(QRect(0, 0, w, 1), m_settings.bevelHighlight);
    painter.fillRect(QRect(0, 0, 1, h), m_settings.bevelHighlight);
    // Drawn after the highlight, so the shadow takes the two corner pixels they share; a card 200
    // × 100 gets it on row 99 and column 199.
    painter.fillRect(QRect(0, h - 1, w, 1), m_settings.bevelShadow);
    painter.fillRect(QRect(w - 1, 0, 1, h), m_settings.bevelShadow);
}

} // namespace kit
