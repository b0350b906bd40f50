// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The one painting path of a bar chart, for the screen and for paper alike: pure functions of
// the chart's values, the number symbols the marks are written with and the size. They touch no
// widget and no shared state, so a page can be painted with them on any thread.
#pragma once

#include "ChartLayout.h"
#include "ChartPoint.h"
#include "ChartSettings.h"
#include "NumberSymbols.h"

#include <QSize>
#include <QString>

#include <vector>

class QPainter;

namespace kit {

// The texts of the value marks, in point order.
std::vector<QString> barChartMarkTexts(const BarSeriesSettings& series, const std::vector<ChartPoint>& points,
                                       const NumberSymbols& symbols);

// The layout at a size, measured with the chart's fonts.
ChartLayout layoutBarChart(const ChartSettings& chart, const BarSeriesSettings& series,
                           const std::vector<ChartPoint>& points, const NumberSymbols& symbols, QSize size);

// Draws the whole chart into the rectangle (0, 0, size) of the painter's coordinates, through
// whatever transformation the painter holds; the painter comes back as it was handed over.
void paintBarChart(const ChartSettings& chart, const BarSeriesSettings& series, const std::vector<ChartPoint>& points,
                   const NumberSymbols& symbols, QSize size, QPainter& painter);

} // namespace kit
