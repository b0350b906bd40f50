// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// What changes when the program runs as a native Wayland client: the compositor, not the
// program, decides where windows stand, a mask no longer cuts what is shown, and a window moves
// only when the compositor moves it. And which compositor the session has, which decides the
// platform the program starts on (StartupPlatform).
#pragma once

class QWidget;

namespace kit {

// The Wayland compositors that behave differently enough to matter here.
enum class WaylandCompositor {
    None,    // no Wayland display: X11 alone, or nothing
    Mutter,  // GNOME
    KWin,    // KDE Plasma
    Wlroots, // sway and the other compositors built on wlroots
    Unknown, // a Wayland display that is none of these
};

// The session's compositor, as StartupPlatform found it before the toolkit started; None until
// then.
WaylandCompositor waylandCompositor();
void setWaylandCompositor(WaylandCompositor compositor);

// Whether the windowing system places and moves the windows itself: move() is then ignored.
bool compositorPlacesWindows();

// For a frameless window cut by a mask. Where the mask cuts only the input (a Wayland
// compositor), or where a compositing manager draws the X11 windows (XWayland, which may keep
// what a window showed outside its shape after a move), the window is made translucent: its
// painting is clipped to the mask, so what lies outside is never painted and the desktop shows
// through. Call before the window is shown.
void prepareMaskedWindow(QWidget* window);

// Under sway and KWin, where the compositor gives the focus to a window that a modal window
// blocks (a click on it: sway natively raises it over its question, KWin leaves the question in
// front but gives the keyboard to the window), the modal window takes the focus back and stands
// in front of it again: the program would otherwise look frozen behind its own question. Through
// XWayland, KWin refuses the toolkit's own request for that, and grants one made on the user's
// behalf. Once, after the application object exists.
void keepModalWindowsInFront();

} // namespace kit
