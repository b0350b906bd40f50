// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// A window's outline: a round rectangle drawn with a wide pen and no fill, filling its parent.
// Nothing a screen reader is told of.
#pragma once

#include <QColor>
#include <QSize>
#include <QWidget>

namespace kit {

struct OutlineShapeSettings {
    int penWidth = 1;
    QColor penColour{Qt::black};
};

// The outline's path: the pen is centred on the rectangle from (inset, inset), pathWidth ×
// pathHeight with right and bottom exclusive, its corners corner × corner ellipses.
struct RoundRectGeometry {
    int inset = 0;
    int pathWidth = 0;
    int pathHeight = 0;
    int corner = 0;
    bool operator==(const RoundRectGeometry&) const = default;
};

class OutlineShape : public QWidget {
    Q_OBJECT
public:
    OutlineShape(QWidget* parent, const OutlineShapeSettings& settings);

    static RoundRectGeometry roundRectGeometry(QSize size, int penWidth);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OutlineShapeSettings m_settings;
};

} // namespace kit
