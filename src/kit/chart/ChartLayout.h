// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Where everything of a bar chart goes, as numbers: a pure function of the chart's size, its
// settings, the values and the text measures, so that it can be checked without painting.
#pragma once

#include "ChartSettings.h"

#include <QColor>
#include <QRect>
#include <QSize>

#include <vector>

namespace kit {

// Text measures the layout needs, taken from the fonts by the caller.
struct ChartMetrics {
    int labelHeight = 0;          // line height of the axis label font
    int markHeight = 0;           // line height of the value mark font
    int markPadding = 0;          // width of "W" in the mark font, added to each box
    std::vector<int> labelWidths; // one per point
    std::vector<int> markWidths;  // one per point
};

struct ChartLabel {
    int index = 0; // of the point
    int left = 0;  // of the text; its top is the layout's labelTop
    int centre = 0;
    int halfExtent = 0; // what the next label must keep clear of
};

struct ChartBar {
    bool shown = false; // a value that is not a finite number gets no bar and no mark
    QRect front;        // the front face at depth 0; may have no height (a value on the zero line)
    int valueY = 0;     // where the value falls on the scale
};

struct ChartMark {
    bool shown = false;
    QRect box;   // frame included, already moved to half the depth
    QRect arrow; // one pixel wide, between the bar end and the box
    QPoint textTopLeft;
};

struct ChartLayout {
    // The plot rectangle after the depth and the axis band: bottom is the axis line's first row.
    int left = 0, top = 0, right = 0, bottom = 0;
    int outerTop = 0; // the plot's top before the depth took its share: where the back plane starts
    int depth = 0;    // a point at depth z is drawn z pixels right and z pixels up
    int labelTop = 0;
    int barWidth = 0;
    int zeroY = 0;
    std::vector<int> centres;       // one per point, in insertion order
    std::vector<ChartLabel> labels; // the labels drawn, left to right; each has a tick and a grid line
    std::vector<int> minorTicks;    // x positions, left to right
    std::vector<QPoint> gridDots;   // the dotted grid lines: back plane, then the floor segment
    std::vector<ChartBar> bars;     // one per point
    std::vector<ChartMark> marks;   // one per point
};

ChartLayout layoutChart(QSize size, const ChartSettings& chart, const BarSeriesSettings& series,
                        const std::vector<double>& values, const ChartMetrics& metrics);

// The gradient over a face of a given height: n = min(height, 256) bands from the bottom up.
struct GradientBand {
    int top = 0; // rows from the face's top edge
    int height = 0;
    QColor colour;
};
std::vector<GradientBand> gradientBands(int height, const QColor& bottom, const QColor& top);

} // namespace kit
