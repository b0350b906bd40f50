// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The pixel sets of the shared test data's region files, as regions.
#pragma once

#include <QRegion>
#include <QString>

namespace guitest {

// Reads "y: x0-x1 ..." lines (half-open spans) after a "#" header from the regions folder of
// the shared test data; a missing file fails the calling test.
QRegion readRegionSpans(const QString& fileName);
qint64 pixelCount(const QRegion& region);

} // namespace guitest
