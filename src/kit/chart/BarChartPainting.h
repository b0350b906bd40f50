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

#include <QRgb>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class QFontMetrics;
class QImage;
class QPainter;

namespace kit {

// The texts of the value marks, in point order.
std::vector<QString> barChartMarkTexts(const BarSeriesSettings& series, const std::vector<ChartPoint>& points,
                                       const NumberSymbols& symbols);

// The layout at a size, measured with the chart's fonts.
ChartLayout layoutBarChart(const ChartSettings& chart, const BarSeriesSettings& series,
                           const std::vector<ChartPoint>& points, const NumberSymbols& symbols, QSize size);

// How wide a text is in the font of its role. The layout takes every width through it, so that a
// chart painted again and again can keep the widths it already measured.
enum class ChartText { Label, Mark };
using TextWidth = std::function<int(ChartText, const QFontMetrics&, const QString&)>;
ChartLayout layoutBarChart(const ChartSettings& chart, const BarSeriesSettings& series,
                           const std::vector<ChartPoint>& points, const std::vector<QString>& markTexts, QSize size,
                           const TextWidth& width);

// Draws the whole chart into the rectangle (0, 0, size) of the painter's coordinates, through
// whatever transformation the painter holds; the painter comes back as it was handed over.
void paintBarChart(const ChartSettings& chart, const BarSeriesSettings& series, const std::vector<ChartPoint>& points,
                   const NumberSymbols& symbols, QSize size, QPainter& painter);

// The chart in layers, for a picture kept from one paint to the next: drawn in this order (the
// ground, then every bar, then every mark's arrow and box) they give paintBarChart's pixels.
//
// The ground: the background, the axis, its labels, ticks and grid; nothing that moves with a value.
void paintBarChartGround(const ChartSettings& chart, const std::vector<ChartPoint>& points, const ChartLayout& layout,
                         QSize size, QPainter& painter);
// The rows of a bar's front face in its gradient's colours, top row first, kept for the faces
// already drawn: a chart redrawn step after step meets the same few heights again and again.
class GradientRows {
public:
    const std::vector<QRgb>& rows(int height, const QColor& bottom, const QColor& top);

private:
    struct Face {
        int height = 0;
        QRgb bottom = 0, top = 0;
        std::vector<QRgb> rows;
    };
    std::vector<Face> m_faces;
};

// The bars, written straight into an RGB32 picture drawn at a whole scale, only inside clip (the
// picture's own pixels). The colours must be opaque.
void fillBarChartBars(QImage& picture, int scale, const QRect& clip, const ChartLayout& layout,
                      const std::vector<ChartPoint>& points, const BarSeriesSettings& series, GradientRows& gradients);
// A mark's arrow, likewise.
void fillBarChartArrow(QImage& picture, int scale, const QRect& clip, const ChartMark& mark,
                       const ChartMarksSettings& marks);
// A mark's framed box with its text, as a picture of the box's size at the scale: the same at any
// place on the chart, so it can be drawn once for a text and copied wherever that text goes.
QImage paintBarChartMarkBox(const ChartMark& mark, const QString& text, const ChartMarksSettings& marks, int scale);

} // namespace kit
