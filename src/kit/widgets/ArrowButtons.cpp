// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "ArrowButtons.h"

#include "AccessibleWidget.h"

namespace kit {

namespace {
constexpr int kGlyphMargin = 2; // up glyph 2 below the top, down glyph 2 above the bottom
constexpr int kGlyphSize = 5;
} // namespace

ArrowButtons::ArrowButtons(const RepeatButtonLook& look, QWidget* parent)
    : QWidget(parent), m_up(new RepeatButton(flatUpGlyph(), kGlyphMargin, look, this)),
      m_down(new RepeatButton(flatDownGlyph(), kGlyphMargin, look, this)) // created last: on top
{
    setFocusPolicy(Qt::NoFocus);
    leaveOutOfAccessibleTree(this); // a reader finds the two buttons under the spin editor itself
    m_up->setAccessibleName(QStringLiteral("Augmenter"));
    m_down->setAccessibleName(QStringLiteral("Diminuer"));
    connect(m_up, &RepeatButton::clicked, this, &ArrowButtons::upClicked);
    connect(m_down, &RepeatButton::clicked, this, &ArrowButtons::downClicked);
}

void ArrowButtons::resizeEvent(QResizeEvent*)
{
    const int h = height();
    m_up->setGeometry(0, 0, kButtonWidth, h);
    m_down->setGeometry(width() - kButtonWidth, 0, kButtonWidth, h);
    m_down->setGlyphTop(h - kGlyphMargin - kGlyphSize);
}

} // namespace kit
