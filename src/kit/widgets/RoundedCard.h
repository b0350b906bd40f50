// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// A white rounded card that holds a chart: clipped to a rounded rectangle, painted white, with a
// one-pixel raised bevel that the rounded clip cuts off at the corners. A screen reader finds the
// chart in its place.
#pragma once

#include <QColor>
#include <QRegion>
#include <QWidget>

namespace kit {

struct RoundedCardSettings {
    QColor colour = Qt::white;
    int cornerWidth = 32; // of the ellipse that cuts each corner
    int cornerHeight = 32;
    // The standard desktop scheme's button highlight and button shadow.
    QColor bevelHighlight = Qt::white;
    QColor bevelShadow = QColor(128, 128, 128);

    bool operator==(const RoundedCardSettings&) const = default;
};

class RoundedCard : public QWidget {
    Q_OBJECT
public:
    explicit RoundedCard(QWidget* parent = nullptr);

    const RoundedCardSettings& settings() const { return m_settings; }
    void setSettings(const RoundedCardSettings& settings);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateMask();

    RoundedCardSettings m_settings;
};

} // namespace kit
