// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "GradientBackground.h"

#include "AccessibleWidget.h"
#include "RoundingDivision.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace kit {

// Every row of a horizontal gradient is the same (every column of a vertical one): the widget
// keeps one row of the picture and copies it down the height, pixel for pixel.
GradientBackground::GradientBackground(QWidget* form, const GradientSettings& settings)
    : QWidget(form),
      m_picture(buildPicture(settings.direction == GradientDirection::Horizontal ? QSize(form->width(), 1)
                                                                                 : QSize(1, form->height()),
                             settings))
{
    // A background: presses and moves belong to the window beneath, as on any bare surface.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    leaveOutOfAccessibleTree(this); // nothing to read
    setGeometry(form->rect());
    lower();
    form->installEventFilter(this);
    m_tile = QPixmap::fromImage(m_picture);
    setVisible(settings.visible);
}

QImage GradientBackground::buildPicture(QSize size, const GradientSettings& settings)
{
    if (size.isEmpty()) return {};
    QImage picture(size, QImage::Format_RGB32);
    const bool horizontal = settings.direction == GradientDirection::Horizontal;
    const int extent = horizontal ? size.width() : size.height();
    const QColor from = settings.startColour.toRgb(), to = settings.endColour.toRgb();

    std::vector<QRgb> along(std::size_t(extent), qRgb(0, 0, 0));
    for (int i = 0; i < 256; ++i) {
        const QRgb colour = qRgb(from.red() + roundedMulDiv(i, to.red() - from.red(), 255),
                                 from.green() + roundedMulDiv(i, to.green() - from.green(), 255),
                                 from.blue() + roundedMulDiv(i, to.blue() - from.blue(), 255));
        const int first = roundedMulDiv(i, extent, 256), end = std::min(roundedMulDiv(i + 1, extent, 256), extent);
        for (int p = first; p < end; ++p) along[std::size_t(p)] = colour;
    }
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        if (horizontal)
            std::copy(along.begin(), along.end(), line);
        else
            std::fill(line, line + size.width(), along[std::size_t(y)]);
    }
    return picture;
}

void GradientBackground::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const bool fits = m_picture.height() == 1 ? m_picture.width() == width() : m_picture.height() == height();
    if (fits) {
        // The row (or column) copied over the area to repaint: no scaling, which would take the
        // toolkit's slow stretching path for every exposed rectangle.
        const QRect area = event->rect();
        painter.drawTiledPixmap(area, m_tile, QPoint(area.x() % m_tile.width(), area.y() % m_tile.height()));
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false); // replicate, never blend
    painter.drawImage(rect(), m_picture);
}

bool GradientBackground::eventFilter(QObject* watched, QEvent* event)
{
    // The picture keeps its build size and is stretched if the form's size ever changes.
    if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return false;
}

} // namespace kit
