// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Waits for the window manager's frame around a window. Some window managers (KWin through
// XWayland, fluxbox) make it known only a moment after they have shown and activated the window,
// with no event to say so: a window placed by its frame is placed again once it comes.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

namespace kit {

class FrameWatch : public QObject {
public:
    // `framed` is called once, the first time the window's frame is larger than the window itself:
    // looked at on each show and activation, and every 20 ms for a second after each show. A
    // desktop that frames nothing (a bare X server, a Wayland compositor) never calls it.
    FrameWatch(QWidget* window, std::function<void()> framed);

    // Waits again, for a window placed anew without its frame (also one already shown).
    void restart();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void check();

    QWidget* m_window;
    std::function<void()> m_framed;
    QTimer m_timer;
    int m_checksLeft = 0;
    bool m_seen = false;
};

} // namespace kit
