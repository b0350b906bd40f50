// A bar chart showing one series: 3D look in an orthogonal view, the horizontal axis with the
// point labels, gradient bars and framed value marks. It takes no input and paints into any
// painter at any size, so that a report can draw it on paper as it is on screen.
#pragma once

#include "kit/ChartLayout.h"
#include "kit/ChartSettings.h"
#include "kit/TBarSeries.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QPainter;

namespace kit {

class TChart : public QWidget {
    Q_OBJECT
public:
    explicit TChart(QWidget* parent = nullptr);

    TBarSeries& Series() { return m_series; }
    const TBarSeries& Series() const { return m_series; }

    const TChartSettings& Settings() const { return m_settings; }
    void SetSettings(const TChartSettings& settings);

    // Becomes a copy of the other chart, settings, series settings and points; keeps its own
    // size and place.
    void Assign(const TChart& source);

    // The texts of the value marks, in point order, with the number symbols in force.
    std::vector<QString> MarkTexts() const;

    // The layout at a size, measured with the chart's fonts.
    TChartLayout Layout(QSize size) const;

    // Draws the whole chart into the rectangle (0, 0, size) of the painter's coordinates.
    void PaintTo(QPainter& painter, QSize size) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Everything the screen picture is drawn from: when none of it changed, the picture stands.
    struct TPictureKey {
        std::vector<TChartPoint> Points;
        TChartSettings Settings;
        TBarSeriesSettings SeriesSettings;
        QSize Size;
        qreal DevicePixelRatio = 1;
        char DecimalSeparator = '.';
        QString ThousandSeparator;
        bool operator==(const TPictureKey&) const = default;
    };
    TPictureKey CurrentKey() const;

    void ApplyInputSetting();

    TBarSeries m_series;
    TChartSettings m_settings;
    QImage m_picture;
    std::optional<TPictureKey> m_pictureKey;
};

} // namespace kit
