// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The exact pixel set of a rounded-rectangle window region, as the desktop platform the windows
// were designed on builds it, so the cut corners match that platform pixel for pixel.
#pragma once

#include <QRegion>

namespace kit {

// The box [left, right) × [top, bottom) with its corners cut to quarter ellipses of
// ellipseWidth × ellipseHeight (clamped to the box; below 2 the corner stays square).
QRegion RoundRectRegion(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);

} // namespace kit
