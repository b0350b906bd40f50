// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The window mover: the user drags a borderless window by its surface, and the window snaps
// onto the edges of the primary screen and of the task bar. Where the compositor places the
// windows (native Wayland), the press hands the move to the compositor instead, without snapping.
#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>
#include <optional>

namespace kit {

struct WindowMoverSettings {
    bool enabled = true;
    int snapDistance = 10;     // an edge closer than this snaps
    bool snapToTaskBar = true; // the task bar's edges snap too
};

class WindowMover : public QObject {
    Q_OBJECT
public:
    // Attached for the window's whole life (it is the window's child).
    WindowMover(QWidget* window, const WindowMoverSettings& settings);

    // Presses on this widget or inside it belong to it and never start a move (value fields, charts).
    void exclude(QWidget* widget);

    // Seams to the desktop, replaced by tests.
    std::function<bool()> leftButtonDown = desktopLeftButtonDown;
    std::function<QRect()> screenRect = primaryScreenRect;
    std::function<std::optional<QRect>()> taskBar = primaryTaskBar;
    // Asks the compositor to move the window with the pointer until the button is released;
    // false when it will not. Empty where the program moves its windows itself (X11). Asked once
    // the pressed pointer has moved by the drag distance, so that a press without a move stays a
    // click.
    std::function<bool()> startSystemMove;

    // Where a window of `window` size dragged to `pos` lands: the task bar's edges first, then the
    // screen's left and right, then its top and bottom.
    static QPoint snap(QPoint pos, QSize window, QRect screen, std::optional<QRect> taskBar, int snapDistance);
    // The task bar as the largest strip of the screen left out of its available area.
    static std::optional<QRect> taskBarStrip(QRect geometry, QRect available);

    static bool desktopLeftButtonDown();
    static QRect primaryScreenRect();
    static std::optional<QRect> primaryTaskBar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isExcluded(QWidget* widget) const;

    QWidget* m_window;
    WindowMoverSettings m_settings;
    QList<QPointer<QWidget>> m_excluded;
    bool m_dragging = false;
    bool m_systemMovePending = false; // the compositor is to move the window once the pointer moves
    QPoint m_pressGlobal;
    QPoint m_press;
    std::optional<QRect> m_taskBar;
};

} // namespace kit
