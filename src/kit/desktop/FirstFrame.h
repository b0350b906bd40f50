// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Work that can wait until a window is on the screen: it runs once, right after the window's
// first frame has been painted and handed to the display, so start-up shows the window first.
#pragma once

#include <functional>

class QWidget;

namespace kit {

// The window must be shown (or about to be); work runs from the event loop, once.
void afterFirstFrame(QWidget* window, std::function<void()> work);

} // namespace kit
