// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// A bar chart showing one series: 3D look in an orthogonal view, the horizontal axis with the
// point labels, gradient bars and framed value marks. It takes no input; it paints through
// paintBarChart, the same path a report takes to draw the chart's values on paper.
//
// On the screen it keeps what it drew: the ground (background, axis, labels, grid), which no value
// moves, and a box for each mark text it has lately shown. A change of values then redraws only the
// bars and marks that moved, over the ground, and asks the screen for the rectangle around them
// alone; anything else (size, scale, settings, fonts, labels, number symbols) paints the whole
// chart again. paintTo always paints from nothing.
#pragma once

#include "BarChartPainting.h"
#include "BarSeries.h"
#include "ChartLayout.h"
#include "ChartSettings.h"

#include <QHash>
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
    void changeEvent(QEvent* event) override;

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

    // What a picture shows, laid out: the texts of its marks and where everything goes.
    struct Frame {
        PictureKey key;
        std::vector<QString> markTexts;
        ChartLayout layout;
    };
    Frame frameFor(PictureKey key);
    // Whether a picture of `from` becomes one of `to` by redrawing bars and marks over the ground.
    bool redrawsOver(const PictureKey& from, const PictureKey& to) const;
    // Rectangles (in the chart's units, perhaps overlapping) that hold every pixel where two
    // frames over the same ground differ.
    static std::vector<QRect> changedAreas(const Frame& from, const Frame& to);
    void paintWhole(Frame frame);
    void paintChanges(Frame frame);
    const QImage& markBox(const ChartMark& mark, const QString& text, int scale);
    void dropPicture();
    void contentChanged();

    void applyInputSetting();

    BarSeries m_series;
    ChartSettings m_settings;
    QImage m_picture;
    std::optional<Frame> m_shown;      // what m_picture holds
    std::optional<Frame> m_next;       // laid out when the content changed, for the paint to come
    QImage m_ground;                   // m_shown's ground; null until a change first needs it
    QHash<QString, int> m_labelWidths; // in the fonts of the shown settings
    QHash<QString, int> m_markWidths;
    QHash<QString, QImage> m_markBoxes;
    GradientRows m_gradients;
};

} // namespace kit
