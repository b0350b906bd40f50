// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Where a window of a given size stands when it is centred over an area (a screen, its owner):
// the halves truncated toward zero, a negative coordinate raised to 0, nothing else corrected.
// And whether a window that opens over another is owned by it.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>

namespace kit {

inline QPoint centreOver(const QRect& area, QSize size)
{
    return {std::max(0, area.left() + (area.width() - size.width()) / 2),
            std::max(0, area.top() + (area.height() - size.height()) / 2)};
}

// Centred on a screen whose origin may lie anywhere on the desktop (a primary monitor right of
// another): the same halves, and a window larger than the screen starts at the screen's own top
// left rather than spilling onto its neighbour.
inline QPoint centreOnScreen(const QRect& screen, QSize size)
{
    return {std::max(screen.left(), screen.left() + (screen.width() - size.width()) / 2),
            std::max(screen.top(), screen.top() + (screen.height() - size.height()) / 2)};
}

// Whether a window that opens over another without being its dialog (the help viewer, which
// otherwise stands on its own) is made transient for that window. Where the desktop tiles every
// window without an owner over the whole workspace (sway), it floats an owned one over its owner
// instead. The application sets it from the desktop it finds; off, the desktop places such a
// window as one of its own.
void setCompanionWindowsOwned(bool owned);
bool companionWindowsOwned();

} // namespace kit
