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
    int LabelHeight = 0;          // line height of the axis label font
    int MarkHeight = 0;           // line height of the value mark font
    int MarkPadding = 0;          // width of "W" in the mark font, added to each box
    std::vector<int> LabelWidths; // one per point
    std::vector<int> MarkWidths;  // one per point
};

struct ChartLabel {
    int Index = 0; // of the point
    int Left = 0;  // of the text; its top is the layout's LabelTop
    int Centre = 0;
    int HalfExtent = 0; // what the next label must keep clear of
};

struct ChartBar {
    bool Shown = false; // a value that is not a finite number gets no bar and no mark
    QRect Front;        // the front face at depth 0; may have no height (a value on the zero line)
    int ValueY = 0;     // where the value falls on the scale
};

struct ChartMark {
    bool Shown = false;
    QRect Box;   // frame included, already moved to half the depth
    QRect Arrow; // one pixel wide, between the bar end and the box
    QPoint TextTopLeft;
};

struct ChartLayout {
    // The plot rectangle after the depth and the axis band: Bottom is the axis line's first row.
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int OuterTop = 0; // the plot's top before the depth took its share: where the back plane starts
    int Depth = 0;    // a point at depth z is drawn z pixels right and z pixels up
    int LabelTop = 0;
    int BarWidth = 0;
    int ZeroY = 0;
    std::vector<int> Centres;       // one per point, in insertion order
    std::vector<ChartLabel> Labels; // the labels drawn, left to right; each has a tick and a grid line
    std::vector<int> MinorTicks;    // x positions, left to right
    std::vector<QPoint> GridDots;   // the dotted grid lines: back plane, then the floor segment
    std::vector<ChartBar> Bars;     // one per point
    std::vector<ChartMark> Marks;   // one per point
};

ChartLayout LayoutChart(QSize size, const ChartSettings& chart, const BarSeriesSettings& series,
                        const std::vector<double>& values, const ChartMetrics& metrics);

// The gradient over a face of a given height: n = min(height, 256) bands from the bottom up.
struct GradientBand {
    int Top = 0; // rows from the face's top edge
    int Height = 0;
    QColor Color;
};
std::vector<GradientBand> GradientBands(int height, const QColor& bottom, const QColor& top);

// num / den rounded to the nearest integer, den > 0.
int RoundRatioHalfAway(long long num, long long den);
int RoundRatioHalfEven(long long num, long long den);

} // namespace kit
