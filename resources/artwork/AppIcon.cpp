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
QPainterPath HeadPath()
{
    QPainterPath p;
    p.moveTo(13.0, 31.0);
    p.cubicTo(13.8, 26.5, 12.0, 24.0, 12.2, 18.0);
    p.cubicTo(12.4, 10.0, 17.0, 5.8, 21.8, 5.8);
    p.cubicTo(25.2, 5.8, 26.8, 8.4, 26.9, 11.6); // forehead
    p.cubicTo(26.9, 12.8, 26.6, 13.4, 27.0, 14.2); // brow
    p.lineTo(29.2, 18.4);                          // nose ridge
    p.cubicTo(29.4, 19.0, 28.9, 19.4, 28.2, 19.4); // nose tip
    p.lineTo(27.2, 19.5);
    p.cubicTo(27.8, 20.3, 27.9, 20.9, 27.5, 21.5); // upper lip
    p.lineTo(27.0, 21.9);
    p.cubicTo(27.6, 22.5, 27.6, 23.2, 27.1, 23.7); // lower lip
    p.cubicTo(26.7, 24.0, 26.8, 25.0, 26.4, 25.6); // chin
    p.cubicTo(25.8, 26.8, 23.6, 26.9, 22.4, 26.9);
    p.lineTo(22.0, 31.0); // neck, cut by the tile
    p.closeSubpath();
    return p;
}

} // namespace

QImage AppIcon(int pixels, bool softEdges)
{
    const qreal k = pixels / 32.0;
    const bool small = pixels <= 16;
    QImage out(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);

    // The outline stays about one pixel at 32 and grows gently with the size.
    const qreal pen = std::max(1.0, std::round(k * 1.2 * 2) / 2);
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
    QLinearGradient skin(0, 6, 0, 31);
    skin.setColorAt(0, QColor(0xF6, 0xD2, 0xAE));
    skin.setColorAt(1, QColor(0xD8, 0x9C, 0x70));
    const QColor ink(0x5A, 0x36, 0x22);
    p.setBrush(skin);
    p.setPen(small ? Qt::NoPen : QPen(ink, std::max(0.9, 1.0 / k * pen * 0.9)));
    p.drawPath(HeadPath());
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    if (small) {
        p.drawRect(QRectF(24, 12, 2, 2)); // one clear pixel of eye
        p.drawRect(QRectF(25, 22, 2, 0.9));
    } else {
        p.drawEllipse(QPointF(24.4, 13.6), 1.15, 1.0);
        p.setPen(QPen(ink, std::max(0.8, 1.0 / k), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(27.0, 21.9), QPointF(25.4, 22.1)); // the mouth line
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(16.4, 14.6, 3.4, 4.8), -60 * 16, 200 * 16); // the ear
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
            for (int x = 0; x < pixels; ++x)
                line[x] = qAlpha(line[x]) >= 128 ? (line[x] | 0xFF000000u) : 0u;
        }
    }
    return out;
}

} // namespace artwork
