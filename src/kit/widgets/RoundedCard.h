// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// A white rounded card that holds a chart: clipped to a rounded rectangle, painted white, with a
// one-pixel raised bevel that the rounded clip cuts off at the corners.
#pragma once

#include <QColor>
#include <QRegion>
#include <QWidget>

namespace kit {

struct RoundedCardSettings {
    QColor Color = Qt::white;
    int CornerWidth = 32; // of the ellipse that cuts each corner
    int CornerHeight = 32;
    // The standard desktop scheme's button highlight and button shadow.
    QColor BevelHighlight = Qt::white;
    QColor BevelShadow = QColor(128, 128, 128);

    bool operator==(const RoundedCardSettings&) const = default;
};

class RoundedCard : public QWidget {
    Q_OBJECT
public:
    explicit RoundedCard(QWidget* parent = nullptr);

    const RoundedCardSettings& Settings() const { return m_settings; }
    void SetSettings(const RoundedCardSettings& settings);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateMask();

    RoundedCardSettings m_settings;
};

} // namespace kit
