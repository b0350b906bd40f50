// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// A chart's pixels as the screen holds them, and as a paint from nothing gives them: the two
// sides of every check that a chart's kept pictures leave no stale rectangle.
#pragma once

#include <QImage>

class QWidget;

namespace kit {
class BarChart;
}

namespace guitest {

// What the screen holds for a widget: the window's pixels as the platform keeps them between
// paints, not a paint made for the asking (grab() would paint the widget afresh and hide a stale
// rectangle). In device pixels, RGB32.
QImage onScreen(const QWidget& widget);

// The chart drawn from nothing with its present values, as a fresh widget would. In device
// pixels, RGB32.
QImage freshPaint(const kit::BarChart& chart);

} // namespace guitest
