// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The application icon: a light grey rounded tile with a dark outline and, on its right half,
// a face in profile looking right (eye, nose, mouth). Drawn at each desktop size; the smallest
// sizes drop the fine strokes so the face still reads.
#include "Effects.h"
#include "Pictures.h"

#include <algorithm>
#include <cmath>

#include <QLinearGradient>
#include <QPainter>

namespace artwork {

namespace {

// The head on the 32 grid: back of the head, crown, forehead, nose, lips, chin, neck.
QPainterPath headPath()
{
    QPainterPath p;
    p.moveTo(15.6, 31.0);
    p.cubicTo(15.8, 27.0, 13.6, 24.5, 13.8, 18.0); // back of the head
    p.cubicTo(14.0, 10.0, 18.0, 5.6, 22.4, 5.6);   // crown
    p.cubicTo(26.0, 5.6, 27.9, 8.6, 27.9, 12.2);   // forehead
    p.cubicTo(27.9, 13.2, 27.5, 13.8, 27.7, 14.4); // brow and the bridge of the nose
    p.lineTo(30.2, 18.6);                          // nose ridge
    p.cubicTo(30.6, 19.3, 30.1, 19.9, 29.3, 19.9); // nose tip
    p.lineTo(28.3, 19.9);
    p.cubicTo(28.9, 20.6, 29.0, 21.3, 28.6, 21.8); // upper lip
    p.lineTo(27.8, 22.3);                          // corner of the mouth
    p.cubicTo(28.6, 22.8, 28.7, 23.6, 28.2, 24.1); // lower lip
    p.lineTo(27.7, 24.5);
    p.cubicTo(28.3, 25.2, 28.4, 26.3, 27.9, 26.9); // chin
    p.cubicTo(27.1, 27.9, 25.2, 28.0, 23.4, 27.9); // jaw
    p.lineTo(23.2, 31.0);                          // neck, cut by the tile
    p.closeSubpath();
    return p;
}

} // namespace

QImage appIcon(int pixels, bool softEdges)
{
    const qreal k = pixels / 32.0;
    const bool small = pixels <= 16;
    QImage out(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);

    // The outline stays about one pixel at 32 and grows gently with the size.
    const qreal pen = std::max(1.0, std::round(std::pow(k, 0.6)));
    const qreal inset = pen / 2;
    const QRectF tile(inset, inset, pixels - pen, pixels - pen);
    const qreal radius = small ? 3.0 : 5.5 * k;
    QLinearGradient grey(0, 0, 0, pixels);
    grey.setColorAt(0, QColor(0xF4, 0xF4, 0xF4));
    grey.setColorAt(1, QColor(0xC2, 0xC2, 0xC4));
    QPainterPath tilePath;
    tilePath.addRoundedRect(tile, radius, radius);

    p.setPen(Qt::NoPen);
    p.setBrush(grey);
    p.drawPath(tilePath);

    p.save();
    p.setClipPath(tilePath);
    p.scale(k, k);
    p.translate(-1.4, 0); // keeps the nose tip clear of the outline
    QLinearGradient skin(0, 6, 0, 31);
    // Without its outline the small face needs a deeper tone to stand off the grey.
    skin.setColorAt(0, small ? QColor(0xE2, 0xA2, 0x72) : QColor(0xF6, 0xD2, 0xAE));
    skin.setColorAt(1, small ? QColor(0xC0, 0x78, 0x48) : QColor(0xD8, 0x9C, 0x70));
    const QColor ink(0x5A, 0x36, 0x22);
    p.setBrush(skin);
    p.setPen(small ? Qt::NoPen : QPen(ink, std::max(0.9, 1.0 / k * pen * 0.9)));
    p.drawPath(headPath());
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    if (small) {
        p.drawRect(QRectF(24, 12, 2, 2)); // one clear pixel of eye
    } else {
        p.drawEllipse(QPointF(25.3, 14.9), 1.2, 1.05);
        p.setPen(QPen(ink, std::max(0.8, pen / k * 0.8), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(27.8, 22.3), QPointF(26.5, 22.5)); // the mouth line
        if (pixels >= 48) {
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(18.6, 15.6, 3.2, 4.6), -70 * 16, 220 * 16); // the ear
        }
    }
    p.restore();

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x38, 0x38, 0x3C), pen));
    p.drawPath(tilePath);
    p.end();

    if (!softEdges) {
        // One bit of transparency: a pixel is either part of the tile or not there at all.
        out = out.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < pixels; ++y) {
            auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < pixels; ++x) line[x] = qAlpha(line[x]) >= 128 ? (line[x] | 0xFF000000u) : 0u;
        }
    }
    return out;
}

} // namespace artwork
