// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The exact pixel set of a rounded-rectangle window region, built by the classic rounded-region
// rule (GDI semantics: the ellipse quadrants of the corners, the right and bottom edges outside),
// so every cut corner has its pixel-exact shape.
#pragma once

#include <QRegion>

namespace kit {

// The box [left, right) × [top, bottom) with its corners cut to quarter ellipses of
// ellipseWidth × ellipseHeight (clamped to the box; below 2 the corner stays square).
QRegion roundRectRegion(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);

} // namespace kit
