// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The settings of a bar chart and of its series, as plain data. The defaults are the look of
// the program's charts, so a form only states where it differs.
#pragma once

#include "ChartNumberFormat.h"

#include <QColor>
#include <QFont>

namespace kit {

// Arial 8 pt at 96 dpi: the platform turns the points into a whole character height of
// roundedMulDiv(8, 96, 72) = 11 pixels. Held in pixels so that the chart keeps its proportions when a
// painter scales it onto a printer page.
inline QFont chartFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    return font;
}

// The horizontal axis, drawn at the bottom with the point labels.
struct ChartAxisSettings {
    bool visible = true;
    QColor lineColour = Qt::black;
    int lineWidth = 2;
    QColor tickColour = QColor(128, 128, 128);
    int tickLength = 4;
    int minorTickCount = 3; // between neighbouring labels
    int minorTickLength = 2;
    bool gridVisible = true; // dotted, on the back plane
    QColor gridColour = QColor(128, 128, 128);
    QFont labelsFont = chartFont();
    QColor labelsColour = Qt::black;

    bool operator==(const ChartAxisSettings&) const = default;
};

// The vertical axis only scales automatically and is never drawn; the view is orthogonal.
struct ChartSettings {
    QColor colour = Qt::white;
    bool view3D = true;
    int chart3DPercent = 12; // depth in thousandths of the plot width
    int marginHorizontalPercent = 3;
    int marginVerticalPercent = 4;
    ChartAxisSettings bottomAxis;
    bool enabled = false; // false: the chart takes no mouse or keyboard input

    bool operator==(const ChartSettings&) const = default;
};

// The value shown above (or below) each bar, in a framed box at the end of a short arrow.
struct ChartMarksSettings {
    bool visible = true;
    NumberFormat format; // "#,##0.##"
    QColor colour = QColor(255, 255, 183);
    QColor frameColour = Qt::black;
    QColor arrowColour = Qt::black;
    int arrowLength = 20;
    QFont font = chartFont();
    QColor fontColour = Qt::black;

    bool operator==(const ChartMarksSettings&) const = default;
};

struct BarSeriesSettings {
    int barWidthPercent = 75; // of the slot each point gets
    bool gradient = true;     // front face from the point colour at the bottom to gradientEnd on top
    QColor gradientEnd = Qt::white;
    ChartMarksSettings marks;

    bool operator==(const BarSeriesSettings&) const = default;
};

} // namespace kit
