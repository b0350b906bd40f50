// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The pictures the generator draws. Each takes the device scale (1 or 2, or the pixel size for
// the desktop icon) and draws at that resolution, never by scaling a smaller picture up.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace artwork {

// The product name in heavy bevelled silver serif letters on transparency, filling a box of
// `logical` size (303 x 53 on the main window, 261 x 46 on the About window).
QImage wordmark(QSize logical, int scale, const QString& serifFamily);

// The orange ball, 70 x 70 on opaque magenta, which the windows turn grey and key out.
QImage ball(int scale);

enum class Command { Copy, Print, Help, About, Quit };
// A command icon, 32 x 32: a sheet with a folded corner carrying the command's symbol.
QImage commandIcon(Command command, int scale);

// The application icon: a light grey rounded tile with a face in profile, `pixels` wide.
// `softEdges` false gives the 1-bit transparency of the window icon.
QImage appIcon(int pixels, bool softEdges);

// The report's tall strip, 140 x 1044, opaque: the wordmark reading upwards on grey.
QImage strip(int scale, const QString& serifFamily);

} // namespace artwork
