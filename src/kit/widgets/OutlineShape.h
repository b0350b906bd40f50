// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// A window's outline: a round rectangle drawn with a wide pen and no fill, filling its parent.
#pragma once

#include <QColor>
#include <QSize>
#include <QWidget>

namespace kit {

struct OutlineShapeSettings {
    int PenWidth = 1;
    QColor PenColor{Qt::black};
};

// The outline's path: the pen is centred on the rectangle from (Inset, Inset), PathWidth ×
// PathHeight with right and bottom exclusive, its corners Corner × Corner ellipses.
struct RoundRectGeometry {
    int Inset = 0;
    int PathWidth = 0;
    int PathHeight = 0;
    int Corner = 0;
    bool operator==(const RoundRectGeometry&) const = default;
};

class OutlineShape : public QWidget {
    Q_OBJECT
public:
    OutlineShape(QWidget* parent, const OutlineShapeSettings& settings);

    static RoundRectGeometry Geometry(QSize size, int penWidth);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OutlineShapeSettings m_settings;
};

} // namespace kit
