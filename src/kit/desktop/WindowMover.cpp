// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "WindowMover.h"

#include "Compositor.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include <cstdlib>

namespace kit {

WindowMover::WindowMover(QWidget* window, const WindowMoverSettings& settings)
    : QObject(window), m_window(window), m_settings(settings)
{
    // Presses on the window's elements (icons, links) are taken by those elements and never
    // reach the window itself, so the mover watches the whole application for this window's.
    qApp->installEventFilter(this);
    // A Wayland client cannot place itself: move() is ignored there, so only the compositor can
    // drag the window.
    if (compositorPlacesWindows())
        startSystemMove = [window] { return window->windowHandle() && window->windowHandle()->startSystemMove(); };
}

void WindowMover::exclude(QWidget* widget)
{
    m_excluded.append(widget);
}

QPoint WindowMover::snap(QPoint pos, QSize window, QRect screen, std::optional<QRect> taskBar, int snapDistance)
{
    int x = pos.x(), y = pos.y();
    const int w = window.width(), h = window.height(), e = snapDistance;
    if (taskBar) {
        // Right and bottom exclusive: the first column and row past the bar.
        const int left = taskBar->left(), top = taskBar->top();
        const int right = left + taskBar->width(), bottom = top + taskBar->height();
        if (std::abs(bottom - y) < e)
            y = bottom;
        else if (std::abs(y + h - top) < e)
            y = top - h;
        if (std::abs(right - x) < e)
            x = right;
        else if (std::abs(x + w - left) < e)
            x = left - w;
    }
    if (!screen.isEmpty()) {
        const int sx = screen.left(), sy = screen.top(), sw = screen.width(), sh = screen.height();
        if (x < sx + e) x = sx;
        if (x > sx + sw - w - e) x = sx + sw - w;
        if (y < sy + e) y = sy;
        if (y > sy + sh - h - e) y = sy + sh - h;
    }
    return {x, y};
}

std::optional<QRect> WindowMover::taskBarStrip(QRect geometry, QRect available)
{
    if (available == geometry || !geometry.contains(available)) return std::nullopt;
    const QRect strips[] = {
        QRect(QPoint(geometry.left(), geometry.top()), QPoint(geometry.right(), available.top() - 1)),
        QRect(QPoint(geometry.left(), available.bottom() + 1), QPoint(geometry.right(), geometry.bottom())),
        QRect(QPoint(geometry.left(), geometry.top()), QPoint(available.left() - 1, geometry.bottom())),
        QRect(QPoint(available.right() + 1, geometry.top()), QPoint(geometry.right(), geometry.bottom())),
    };
    std::optional<QRect> largest;
    for (const QRect& strip : strips) {
        if (strip.isEmpty()) continue;
        if (!largest || qint64(strip.width()) * strip.height() > qint64(largest->width()) * largest->height())
            largest = strip;
    }
    return largest;
}

bool WindowMover::desktopLeftButtonDown()
{
    return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
}

QRect WindowMover::primaryScreenRect()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

std::optional<QRect> WindowMover::primaryTaskBar()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    return taskBarStrip(screen->geometry(), screen->availableGeometry());
}

bool WindowMover::isExcluded(QWidget* widget) const
{
    for (QWidget* w = widget; w && w != m_window; w = w->parentWidget())
        for (const QPointer<QWidget>& excluded : m_excluded)
            if (excluded == w) return true;
    return false;
}

bool WindowMover::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (!m_settings.enabled || (type != QEvent::MouseButtonPress && type != QEvent::MouseMove)) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != m_window) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint global = mouse->globalPosition().toPoint();

    // An event that travels up from a child to the window is seen once per widget on its way;
    // both branches give the same result however often they run for one event.
    if (type == QEvent::MouseButtonPress) {
        if (mouse->button() != Qt::LeftButton) return false;
        // From the event's own position, not from where the toolkit last heard the window stands:
        // under a window manager that news can come after the press.
        const QPoint client = widget->mapTo(m_window, mouse->position().toPoint());
        m_dragging = !isExcluded(m_window->childAt(client));
        if (!m_dragging) return false;
        m_press = client;
        m_taskBar = m_settings.snapToTaskBar && taskBar ? taskBar() : std::nullopt;
        // The compositor takes the pointer as soon as it is asked to move: only once the pointer
        // has really moved, so that a click on an icon stays a click.
        m_systemMovePending = bool(startSystemMove);
        m_pressGlobal = global;
        return false;
    }
    if (m_dragging && m_systemMovePending && leftButtonDown && leftButtonDown()) {
        if ((global - m_pressGlobal).manhattanLength() < QApplication::startDragDistance()) return false;
        m_systemMovePending = false;
        if (startSystemMove()) {
            m_dragging = false;
            return false;
        }
    }
    if (m_dragging && leftButtonDown && leftButtonDown()) {
        // Window left + (pointer − press point), the pointer in client coordinates, is the
        // pointer's screen position less the press point.
        const QPoint target = snap(global - m_press, m_window->size(), screenRect ? screenRect() : QRect(), m_taskBar,
                                   m_settings.snapDistance);
        if (target != m_window->pos()) m_window->move(target);
    }
    return false;
}

} // namespace kit
