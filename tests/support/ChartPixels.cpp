// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "ChartPixels.h"

#include "BarChart.h"
#include "BarChartPainting.h"
#include "NumberSymbols.h"

#include <QBackingStore>
#include <QPainter>
#include <QWidget>
#include <qpa/qplatformbackingstore.h>

namespace guitest {

QImage onScreen(const QWidget& widget)
{
    const QWidget* window = widget.window();
    const QPoint at = widget.mapTo(window, QPoint(0, 0));
    const qreal ratio = widget.devicePixelRatioF();
    return window->backingStore()
        ->handle()
        ->toImage()
        .copy(QRect(at * ratio, widget.size() * ratio))
        .convertToFormat(QImage::Format_RGB32);
}

QImage freshPaint(const kit::BarChart& chart)
{
    const qreal ratio = chart.devicePixelRatioF();
    QImage image(chart.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::green);
    QPainter painter(&image);
    kit::paintBarChart(chart.settings(), chart.series().settings(), chart.series().points(),
                       kit::currentNumberSymbols(), chart.size(), painter);
    painter.end();
    image.setDevicePixelRatio(1);
    return image;
}

} // namespace guitest
