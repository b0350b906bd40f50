// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// A bar chart showing one series: 3D look in an orthogonal view, the horizontal axis with the
// point labels, gradient bars and framed value marks. It takes no input; it paints through
// PaintBarChart, the same path a report takes to draw the chart's values on paper.
#pragma once

#include "BarSeries.h"
#include "ChartLayout.h"
#include "ChartSettings.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QPainter;

namespace kit {

class BarChart : public QWidget {
    Q_OBJECT
public:
    explicit BarChart(QWidget* parent = nullptr);

    BarSeries& Series() { return m_series; }
    const BarSeries& Series() const { return m_series; }

    const ChartSettings& Settings() const { return m_settings; }
    void SetSettings(const ChartSettings& settings);

    // The texts of the value marks, in point order, with the number symbols in force.
    std::vector<QString> MarkTexts() const;

    // The layout at a size, measured with the chart's fonts.
    ChartLayout Layout(QSize size) const;

    // Draws the chart's present content with the number symbols in force, as PaintBarChart does.
    void PaintTo(QPainter& painter, QSize size) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Everything the screen picture is drawn from: when none of it changed, the picture stands.
    struct PictureKey {
        std::vector<ChartPoint> Points;
        ChartSettings Settings;
        BarSeriesSettings SeriesSettings;
        QSize Size;
        qreal DevicePixelRatio = 1;
        char DecimalSeparator = '.';
        QString ThousandSeparator;
        bool operator==(const PictureKey&) const = default;
    };
    PictureKey CurrentKey() const;

    void ApplyInputSetting();

    BarSeries m_series;
    ChartSettings m_settings;
    QImage m_picture;
    std::optional<PictureKey> m_pictureKey;
};

} // namespace kit
