// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The ball: a disc running from near white at the top to orange at its lower edge, on the
// magenta that the windows key out once they have turned the picture grey.
#include "Pictures.h"

#include <QLinearGradient>
#include <QPainter>

namespace artwork {

QImage ball(int scale)
{
    const int size = 70 * scale;
    QImage out(size, size, QImage::Format_RGB32);
    out.fill(QColor(0xFF, 0x00, 0xFF));
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    const QRectF disc(1, 1, 68, 68);
    QLinearGradient fill(disc.topLeft(), disc.bottomLeft());
    fill.setColorAt(0.0, QColor(0xFF, 0xFE, 0xFC));
    fill.setColorAt(0.08, QColor(0xFF, 0xFE, 0xFC));
    fill.setColorAt(0.35, QColor(0xFF, 0xE6, 0xC4));
    fill.setColorAt(0.9, QColor(0xFF, 0x92, 0x22));
    fill.setColorAt(1.0, QColor(0xFF, 0x86, 0x08));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(disc);
    return out;
}

} // namespace artwork
