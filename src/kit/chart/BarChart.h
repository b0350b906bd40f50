// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// A bar chart showing one series: 3D look in an orthogonal view, the horizontal axis with the
// point labels, gradient bars and framed value marks. It takes no input; it paints through
// paintBarChart, the same path a report takes to draw the chart's values on paper.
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

    BarSeries& series() { return m_series; }
    const BarSeries& series() const { return m_series; }

    const ChartSettings& settings() const { return m_settings; }
    void setSettings(const ChartSettings& settings);

    // The texts of the value marks, in point order, with the number symbols in force.
    std::vector<QString> markTexts() const;

    // The layout at a size, measured with the chart's fonts.
    ChartLayout chartLayout(QSize size) const;

    // Draws the chart's present content with the number symbols in force, as paintBarChart does.
    void paintTo(QPainter& painter, QSize size) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Everything the screen picture is drawn from: when none of it changed, the picture stands.
    struct PictureKey {
        std::vector<ChartPoint> points;
        ChartSettings settings;
        BarSeriesSettings seriesSettings;
        QSize size;
        qreal devicePixelRatio = 1;
        char decimalSeparator = '.';
        QString thousandSeparator;
        bool operator==(const PictureKey&) const = default;
    };
    PictureKey currentKey() const;

    void applyInputSetting();

    BarSeries m_series;
    ChartSettings m_settings;
    QImage m_picture;
    std::optional<PictureKey> m_pictureKey;
};

} // namespace kit
