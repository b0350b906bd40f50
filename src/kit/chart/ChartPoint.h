// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// One point of a bar series, as a value: what a chart draws for it.
#pragma once

#include <QColor>
#include <QString>

namespace kit {

struct ChartPoint {
    double value = 0;
    QString label;
    QColor colour;

    bool operator==(const ChartPoint&) const = default;
};

} // namespace kit
