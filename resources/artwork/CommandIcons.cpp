// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The five command icons: a white sheet with a folded top right corner and a soft shadow,
// carrying the command's symbol. Drawn on a 32 x 32 grid whose 1 px lines sit on pixel centres.
#include "Effects.h"
#include "Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace artwork {

namespace {

const QColor kSheetLine(0x70, 0x76, 0x80);
const QColor kBlue(0x2C, 0x6C, 0xD6);
const QColor kBlueDark(0x17, 0x45, 0x9A);

// A sheet from (l, t) to (r, b) with its top right corner folded over by `fold`.
QPainterPath sheetPath(qreal l, qreal t, qreal r, qreal b, qreal fold)
{
    QPainterPath p;
    p.moveTo(l, t);
    p.lineTo(r - fold, t);
    p.lineTo(r, t + fold);
    p.lineTo(r, b);
    p.lineTo(l, b);
    p.closeSubpath();
    return p;
}

void drawSheet(QPainter& p, qreal l, qreal t, qreal r, qreal b, qreal fold, const QColor& line, const QColor& top,
               const QColor& bottom)
{
    QLinearGradient paper(0, t, 0, b);
    paper.setColorAt(0, top);
    paper.setColorAt(1, bottom);
    p.setPen(QPen(line, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(paper);
    p.drawPath(sheetPath(l, t, r, b, fold));
    // The folded flap, lit from the top left, with its own edge.
    QPainterPath flap;
    flap.moveTo(r - fold, t);
    flap.lineTo(r - fold, t + fold);
    flap.lineTo(r, t + fold);
    flap.closeSubpath();
    QLinearGradient shade(r - fold, t + fold, r - fold / 2, t + fold / 2);
    shade.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    shade.setColorAt(1, QColor(0xC9, 0xCD, 0xD4));
    p.setBrush(shade);
    p.setPen(QPen(line, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPath(flap);
}

void drawCopySymbol(QPainter& p)
{
    // The copy behind, pale blue, and the original over it, both with text lines.
    drawSheet(p, 8.5, 10.5, 19.5, 24.5, 4, kBlueDark, QColor(0xD6, 0xE6, 0xFB), QColor(0xB4, 0xCD, 0xF2));
    drawSheet(p, 12.5, 14.5, 23.5, 28.5, 4, kBlueDark, QColor(0xFF, 0xFF, 0xFF), QColor(0xE6, 0xEE, 0xFA));
    p.setPen(QPen(QColor(0x6C, 0x8F, 0xC8), 1, Qt::SolidLine, Qt::FlatCap));
    for (qreal y : {19.5, 21.5, 23.5, 25.5}) p.drawLine(QPointF(14.5, y), QPointF(y == 25.5 ? 18.5 : 21.5, y));
}

void drawPrintSymbol(QPainter& p)
{
    p.setPen(QPen(QColor(0x55, 0x5A, 0x63), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(11.5, 11.5, 10, 7)); // paper going in
    QLinearGradient body(0, 16.5, 0, 26.5);
    body.setColorAt(0, QColor(0xE4, 0xE7, 0xEB));
    body.setColorAt(1, QColor(0x8E, 0x94, 0x9C));
    p.setBrush(body);
    p.setPen(QPen(QColor(0x45, 0x4A, 0x52), 1));
    p.drawRoundedRect(QRectF(7.5, 16.5, 18, 9), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawRect(QRectF(8, 20, 17, 2.5)); // the blue band across the front
    p.setBrush(QColor(0x3C, 0xD0, 0x4A));
    p.drawRect(QRectF(22, 17.5, 2, 1.5)); // pilot light
    p.setPen(QPen(QColor(0x55, 0x5A, 0x63), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(11.5, 24.5, 10, 4.5)); // the printed page coming out
    p.setPen(QPen(QColor(0x9A, 0xA0, 0xA8), 1, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(13.5, 26.5), QPointF(19.5, 26.5));
}

void drawHelpSymbol(QPainter& p)
{
    const QPointF c(16, 20);
    const qreal outer = 7.5, inner = 3.4;
    QPainterPath ring;
    ring.addEllipse(c, outer, outer);
    ring.addEllipse(c, inner, inner);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(ring);
    // Four orange quarters on the diagonals between white ones, as on a real buoy.
    for (int q = 0; q < 4; ++q) {
        QPainterPath piece;
        const qreal start = q * 90.0 + 22.5;
        piece.arcMoveTo(QRectF(c.x() - outer, c.y() - outer, 2 * outer, 2 * outer), start);
        piece.arcTo(QRectF(c.x() - outer, c.y() - outer, 2 * outer, 2 * outer), start, 45);
        piece.arcTo(QRectF(c.x() - inner, c.y() - inner, 2 * inner, 2 * inner), start + 45, -45);
        piece.closeSubpath();
        QRadialGradient glow(c - QPointF(2, 2), outer + 2);
        glow.setColorAt(0, QColor(0xFF, 0xA5, 0x4A));
        glow.setColorAt(1, QColor(0xE0, 0x5A, 0x0A));
        p.setBrush(glow);
        p.drawPath(piece);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x8A, 0x3E, 0x08), 1));
    p.drawEllipse(c, outer, outer);
    p.drawEllipse(c, inner, inner);
}

void drawAboutSymbol(QPainter& p)
{
    QLinearGradient person(0, 11, 0, 28);
    person.setColorAt(0, QColor(0x9A, 0xA4, 0xB0));
    person.setColorAt(1, QColor(0x5E, 0x68, 0x75));
    p.setPen(QPen(QColor(0x44, 0x4C, 0x57), 1));
    p.setBrush(person);
    QPainterPath shoulders;
    shoulders.moveTo(7.5, 28.5);
    shoulders.cubicTo(7.5, 21.5, 10.5, 20.5, 13.5, 20.5);
    shoulders.cubicTo(16.5, 20.5, 19.5, 21.5, 19.5, 28.5);
    shoulders.closeSubpath();
    p.drawPath(shoulders);
    p.drawEllipse(QPointF(13.5, 15.5), 3.6, 3.6);

    const QPointF c(20.5, 22.5);
    QRadialGradient disc(c - QPointF(1.5, 2), 6.5);
    disc.setColorAt(0, QColor(0x5A, 0x97, 0xF0));
    disc.setColorAt(1, kBlueDark);
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(disc);
    p.drawEllipse(c, 5.8, 5.8);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(c.x(), c.y() - 3), 1.05, 1.05);
    p.drawRect(QRectF(c.x() - 0.9, c.y() - 1.2, 1.8, 5));
}

void drawQuitSymbol(QPainter& p)
{
    QPainterPath limbs;
    limbs.moveTo(17.6, 15.2); // torso, leaning into the run
    limbs.lineTo(14.6, 21.0);
    limbs.moveTo(10.6, 19.4); // back arm
    limbs.lineTo(12.9, 16.4);
    limbs.lineTo(17.0, 15.8);
    limbs.lineTo(19.6, 18.8);
    limbs.lineTo(22.8, 17.6); // front arm
    limbs.moveTo(14.6, 21.0); // front leg
    limbs.lineTo(18.8, 23.6);
    limbs.lineTo(18.6, 28.0);
    limbs.moveTo(14.6, 21.0); // back leg
    limbs.lineTo(12.2, 24.8);
    limbs.lineTo(8.4, 25.6);
    const QPointF head(19.4, 11.9);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x1B, 0x5E, 0x22), 3.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(limbs);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1B, 0x5E, 0x22));
    p.drawEllipse(head, 2.9, 2.9);
    p.setPen(QPen(QColor(0x3B, 0xB5, 0x3F), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(limbs);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4C, 0xC4, 0x50));
    p.drawEllipse(head, 2.1, 2.1);
}

} // namespace

QImage commandIcon(Command command, int scale)
{
    const int size = 32 * scale;
    QImage out(size, size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);

    // The soft shadow of the sheet, below and to the right.
    QTransform toPixels = QTransform::fromScale(scale, scale);
    const QPainterPath sheet = toPixels.map(sheetPath(5, 1, 27, 31, 7).translated(0.8, 0.9));
    over(out, tinted(blurred(coverage(sheet, size, size), 0.9f * scale), QColor(0, 0, 0, 110)));

    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    drawSheet(p, 5.5, 1.5, 26.5, 30.5, 7, kSheetLine, QColor(0xFF, 0xFF, 0xFF), QColor(0xEC, 0xEE, 0xF2));
    switch (command) {
    case Command::Copy:
        drawCopySymbol(p);
        break;
    case Command::Print:
        drawPrintSymbol(p);
        break;
    case Command::Help:
        drawHelpSymbol(p);
        break;
    case Command::About:
        drawAboutSymbol(p);
        break;
    case Command::Quit:
        drawQuitSymbol(p);
        break;
    }
    return out;
}

} // namespace artwork
