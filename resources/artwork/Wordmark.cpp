// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The wordmark: "Qorvane" in heavy serif letters, chrome-like silver with a bevel, a thin dark
// rim that keeps the letters apart from light backgrounds (the ball) and a soft shadow.
#include "Effects.h"
#include "Pictures.h"

#include <algorithm>

#include <QFont>
#include <QPainter>
#include <QTransform>

namespace artwork {

namespace {

// The letters as one path, fitted into the box (w x h pixels) with room for the shadow.
QPainterPath letterPath(const QString& family, qreal w, qreal h, qreal unit)
{
    QFont font(family);
    font.setPixelSize(200);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    font.setHintingPreference(QFont::PreferNoHinting);
    QPainterPath path;
    path.addText(0, 0, font, QStringLiteral("Qorvane"));
    const QRectF bounds = path.boundingRect();

    const QRectF room(1.5 * unit, 1.2 * unit, w - 5.0 * unit, h - 4.6 * unit);
    const qreal k = room.height() / bounds.height();
    // Heavy letters stand a little wider than the face draws them, up to the box's width.
    const qreal stretch = std::min(1.22, room.width() / (bounds.width() * k));
    QTransform t;
    t.translate(room.center().x(), room.center().y());
    t.scale(k * stretch, k);
    t.translate(-bounds.center().x(), -bounds.center().y());
    return t.map(path);
}

} // namespace

QImage wordmark(QSize logical, int scale, const QString& serifFamily)
{
    const int w = logical.width() * scale;
    const int h = logical.height() * scale;
    const qreal unit = logical.height() / 53.0 * scale; // 1 at the main window's size and 1x
    const QPainterPath letters = letterPath(serifFamily, w, h, unit);
    const QRectF box = letters.boundingRect();
    const qreal weight = 1.3 * unit;

    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);

    const Field shadow =
        blurred(coverage(letters.translated(1.6 * unit, 2.0 * unit), w, h, weight + unit), 1.3f * unit);
    over(out, tinted(shadow, QColor(0, 0, 0, 170)));
    over(out, tinted(coverage(letters, w, h, weight + 1.1 * unit), QColor(38, 38, 42)));

    // Polished metal: bright top, a dark horizon just below the middle, a lighter reflection below.
    const std::vector<std::pair<float, QColor>> metal = {
        {0.00f, QColor(0xFF, 0xFF, 0xFF)}, {0.30f, QColor(0xDE, 0xDF, 0xE3)}, {0.52f, QColor(0xA2, 0xA4, 0xAA)},
        {0.56f, QColor(0x86, 0x88, 0x8E)}, {0.80f, QColor(0xB8, 0xBA, 0xBF)}, {1.00f, QColor(0xE4, 0xE5, 0xE8)},
    };
    Bevel bevel;
    bevel.radius = float(1.9 * unit);
    bevel.depth = float(4.0 * unit);
    bevel.highlight = 0.95f;
    bevel.shade = 0.8f;
    const Field face = coverage(letters, w, h, weight);
    over(out, bevelled(
                  face, [&](int, int y) { return ramp(metal, float((y - box.top()) / box.height())); }, bevel));
    return out;
}

} // namespace artwork
