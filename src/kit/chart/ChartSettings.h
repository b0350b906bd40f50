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
// RoundedMulDiv(8, 96, 72) = 11 pixels. Held in pixels so that the chart keeps its proportions when a
// painter scales it onto a printer page.
inline QFont ChartFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    return font;
}

// The horizontal axis, drawn at the bottom with the point labels.
struct ChartAxisSettings {
    bool Visible = true;
    QColor LineColor = Qt::black;
    int LineWidth = 2;
    QColor TickColor = QColor(128, 128, 128);
    int TickLength = 4;
    int MinorTickCount = 3; // between neighbouring labels
    int MinorTickLength = 2;
    bool GridVisible = true; // dotted, on the back plane
    QColor GridColor = QColor(128, 128, 128);
    QFont LabelsFont = ChartFont();
    QColor LabelsColor = Qt::black;

    bool operator==(const ChartAxisSettings&) const = default;
};

// The vertical axis only scales automatically and is never drawn; the view is orthogonal.
struct ChartSettings {
    QColor Color = Qt::white;
    bool View3D = true;
    int Chart3DPercent = 12; // depth in thousandths of the plot width
    int MarginHorizontalPercent = 3;
    int MarginVerticalPercent = 4;
    ChartAxisSettings BottomAxis;
    bool Enabled = false; // false: the chart takes no mouse or keyboard input

    bool operator==(const ChartSettings&) const = default;
};

// The value shown above (or below) each bar, in a framed box at the end of a short arrow.
struct ChartMarksSettings {
    bool Visible = true;
    NumberFormat Format; // "#,##0.##"
    QColor Color = QColor(255, 255, 183);
    QColor FrameColor = Qt::black;
    QColor ArrowColor = Qt::black;
    int ArrowLength = 20;
    QFont Font = ChartFont();
    QColor FontColor = Qt::black;

    bool operator==(const ChartMarksSettings&) const = default;
};

struct BarSeriesSettings {
    int BarWidthPercent = 75; // of the slot each point gets
    bool Gradient = true;     // front face from the point colour at the bottom to GradientEnd on top
    QColor GradientEnd = Qt::white;
    ChartMarksSettings Marks;

    bool operator==(const BarSeriesSettings&) const = default;
};

} // namespace kit
