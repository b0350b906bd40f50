// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Where the help viewer stands: wholly inside the screen's available area (what task bars and
// panels leave), over the window it was asked from. Rectangles are the window's outer ones, its
// frame included, as the window manager draws it.
#pragma once

#include <QRect>
#include <QSize>

namespace kit {

// A rectangle brought wholly inside the area: moved the least it takes, and first made no larger
// than the area.
QRect keepInside(const QRect& area, const QRect& outer);

// A window of that outer size centred over another window's outer rectangle (none: the area's
// middle), kept inside the area.
QRect placeOver(const QRect& area, const QRect& over, QSize outerSize);

} // namespace kit
