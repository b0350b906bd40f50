// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// What changes when the program runs as a native Wayland client: the compositor, not the
// program, decides where windows stand, a mask no longer cuts what is shown, and a window moves
// only when the compositor moves it.
#pragma once

class QWidget;

namespace kit {

// Whether the windowing system places and moves the windows itself: move() is then ignored.
bool compositorPlacesWindows();

// For a frameless window cut by a mask. Where the mask cuts only the input (a Wayland
// compositor), the window is made translucent: its painting is clipped to the mask, so what lies
// outside is never painted and the desktop shows through. Call before the window is shown.
void prepareMaskedWindow(QWidget* window);

} // namespace kit
