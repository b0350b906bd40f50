// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "ReportImage.h"

#include "RoundingDivision.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>

namespace kit {

ReportImage::ReportImage(QString name, const ReportRect& rect, const ReportImageSettings& settings)
    : ReportElement(std::move(name), rect), m_settings(settings)
{
}

QRect ReportImage::placement(const QRect& area, QSize natural, const ReportPageMap& map, bool centre)
{
    const QSize size(roundedMulDiv(natural.width(), map.dpiX, 96), roundedMulDiv(natural.height(), map.dpiY, 96));
    if (!centre) return QRect(area.topLeft(), size);
    return QRect(
        QPoint(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2),
        size);
}

namespace {

QImage readPicture(const QString& path)
{
    const QFileInfo info(path);
    const QString sharper =
        info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("@2x.") + info.suffix();
    if (QFileInfo::exists(sharper)) {
        QImage picture(sharper);
        if (!picture.isNull()) {
            picture.setDevicePixelRatio(2);
            return picture;
        }
    }
    return QImage(path);
}

} // namespace

ReportPaint ReportImage::print() const
{
    const QImage picture = readPicture(m_settings.picture);
    if (picture.isNull())
        throw PrintFailure(QStringLiteral("l'image «\u00a0%1\u00a0» est illisible").arg(m_settings.picture));
    return [rect = rect(), centre = m_settings.centre, picture](QPainter& painter, const ReportPageMap& map) {
        const QRect area = map.rect(rect);
        const QRect target = placement(area, picture.deviceIndependentSize().toSize(), map, centre);
        painter.save();
        painter.setClipRect(area);
        painter.drawImage(target, picture);
        painter.restore();
    };
}

} // namespace kit
