// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The report's tall strip: grey fading from near white at both ends to mid grey in the middle,
// with the product name in large white serif letters reading upwards over a dark drop shadow.
#include "Effects.h"
#include "Pictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QFont>
#include <QPainter>
#include <QTransform>

namespace artwork {

QImage strip(int scale, const QString& serifFamily)
{
    const int w = 140 * scale;
    const int h = 1044 * scale;
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        // A cosine swell: flat at both ends and in the middle, so no band edge shows.
        const double t = (y + 0.5) / h;
        const double swell = (1 - std::cos(2 * std::numbers::pi * t)) / 2;
        const int grey = int(std::lround(0xF7 - swell * (0xF7 - 0x86)));
        std::fill_n(reinterpret_cast<QRgb*>(out.scanLine(y)), w, qRgb(grey, grey, grey));
    }

    QFont font(serifFamily);
    font.setPixelSize(200);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 8);
    QPainterPath text;
    text.addText(0, 0, font, QStringLiteral("Qorvane"));
    const QRectF bounds = text.boundingRect();
    // Turned a quarter to the left, so it reads from the bottom of the strip to the top.
    const qreal k = std::min(0.66 * w / bounds.height(), 0.62 * h / bounds.width());
    QTransform t;
    t.translate(w / 2.0, h / 2.0);
    t.rotate(-90);
    t.scale(k, k);
    t.translate(-bounds.center().x(), -bounds.center().y());
    const QPainterPath letters = t.map(text);

    const qreal unit = scale;
    over(out, tinted(blurred(coverage(letters.translated(3.5 * unit, 3.5 * unit), w, h), 2.6f * unit),
                     QColor(0x20, 0x20, 0x24, 200)));
    over(out, tinted(coverage(letters, w, h), Qt::white));
    return out.convertToFormat(QImage::Format_RGB32);
}

} // namespace artwork
