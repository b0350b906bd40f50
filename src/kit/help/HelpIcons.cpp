// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "HelpIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <map>
#include <utility>

namespace kit {

QImage drawHouse(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 16-unit grid.
    painter.scale(side / 16.0, side / 16.0);
    const QPen outline(QColor(60, 60, 60), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);

    painter.setPen(outline);
    QPainterPath roof;
    roof.moveTo(0.5, 8.5);
    roof.lineTo(8, 1);
    roof.lineTo(15.5, 8.5);
    roof.closeSubpath();
    painter.setBrush(QColor(190, 52, 40));
    painter.drawPath(roof);
    // The front over the roof's lower part, the door in it.
    painter.setBrush(QColor(245, 240, 228));
    painter.drawRect(QRectF(3.5, 7.5, 9, 7));
    painter.setBrush(QColor(128, 82, 44));
    painter.drawRect(QRectF(6.5, 10.5, 3, 4));
    return image;
}

QIcon homeIcon()
{
    // Drawn once a run, as the style's pictures are read once.
    static const QIcon kDrawn = [] {
        QIcon drawn;
        for (const int side : {16, 22, 24, 32, 48}) drawn.addPixmap(QPixmap::fromImage(drawHouse(side)));
        return drawn;
    }();
    return QIcon::fromTheme(QStringLiteral("go-home"), kDrawn);
}

QIcon styleIcon(const QStyle* style, QStyle::StandardPixmap which)
{
    static std::map<std::pair<QString, int>, QIcon> icons;
    const std::pair<QString, int> key{style->name(), int(which)};
    auto it = icons.find(key);
    if (it == icons.end()) it = icons.emplace(key, style->standardIcon(which)).first;
    return it->second;
}

} // namespace kit
