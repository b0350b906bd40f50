// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "Pictures.h"

#include <QFile>
#include <QGuiApplication>

namespace kit {

// Chooses a file by pixel ratio, then loads it and tags a doubled one with its density.
QString pictureFileFor(const QString& path, qreal devicePixelRatio)
{
    if (devicePixelRatio < 1.5) return path;
    const qsizetype dot = path.lastIndexOf(u'.');
    const QString twice =
        dot < 0 ? path + QStringLiteral("@2x") : path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
    return QFile::exists(twice) ? twice : path;
}

QImage loadImage(const QString& path)
{
    const QString file = pictureFileFor(path, qApp ? qApp->devicePixelRatio() : 1.0);
    QImage image(file);
    // Describes the file, not the screen: at a screen ratio of 1.5 or 3, 32 pixels still measure
    // 16 units.
    if (file != path) image.setDevicePixelRatio(2.0);
    return image;
}

QPixmap loadPixmap(const QString& path)
{
    return QPixmap::fromImage(loadImage(path));
}

} // namespace kit
