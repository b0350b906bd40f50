// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The gradient background of a window: 256 colour bands built once into a picture, placed
// beneath every other element and copied onto the window on each repaint. Nothing a screen
// reader is told of.
#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QWidget>

namespace kit {

enum class GradientDirection { Horizontal, Vertical };

struct GradientSettings {
    QColor startColour{Qt::black};
    QColor endColour{Qt::white};
    GradientDirection direction = GradientDirection::Horizontal; // horizontal: left to right; vertical: top to bottom
    bool visible = true;                                         // false: the picture is not shown
};

class GradientBackground : public QWidget {
    Q_OBJECT
public:
    // Builds the picture at the form's client size now, and covers the form from then on.
    GradientBackground(QWidget* form, const GradientSettings& settings);

    // Band i runs from roundedMulDiv(i, extent, 256) to roundedMulDiv(i + 1, extent, 256) − 1 along the
    // direction, each channel start + roundedMulDiv(i, end − start, 255).
    static QImage buildPicture(QSize size, const GradientSettings& settings);

    // The one row (or column) of the picture the widget keeps and copies across.
    const QImage& picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QImage m_picture;
    QPixmap m_tile; // the same row (column), ready to be repeated over the window
};

} // namespace kit
