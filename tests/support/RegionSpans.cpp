// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "RegionSpans.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

namespace guitest {

QRegion readRegionSpans(const QString& fileName)
{
    QFile file(QStringLiteral(QORVANE_TESTDATA_DIR "/regions/") + fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ADD_FAILURE() << "cannot read " << file.fileName().toStdString();
        return {};
    }
    QRegion region;
    while (!file.atEnd()) {
        const QString line = QString::fromLatin1(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList parts = line.split(':');
        const int y = parts.at(0).toInt();
        for (const QString& span : parts.at(1).split(' ', Qt::SkipEmptyParts)) {
            const QStringList ends = span.split('-');
            const int x0 = ends.at(0).toInt(), x1 = ends.at(1).toInt();
            region += QRect(x0, y, x1 - x0, 1);
        }
    }
    return region;
}

qint64 pixelCount(const QRegion& region)
{
    qint64 n = 0;
    for (const QRect& r : region) n += qint64(r.width()) * r.height();
    return n;
}

} // namespace guitest
