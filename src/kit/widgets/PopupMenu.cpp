// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "PopupMenu.h"

#include "EventGuard.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace kit {

namespace {
// Marks the requests this component makes itself from a right-button release.
constexpr Qt::KeyboardModifier kFromRelease = Qt::GroupSwitchModifier;
} // namespace

PopupMenu::PopupMenu(QWidget* window) : QObject(window), m_window(window)
{
    qApp->installEventFilter(this);
}

bool PopupMenu::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ContextMenu && type != QEvent::MouseButtonRelease) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != m_window) return false;

    if (type == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::RightButton) return false;
        // A release no control takes travels up to the window: act on its first sight only.
        const auto seen = std::make_pair(mouse->timestamp(), mouse->globalPosition().toPoint());
        if (seen == m_lastRelease) return false;
        m_lastRelease = seen;
        // After the release has been delivered (an arrow button stops its timer on it), ask
        // the control under the pointer, which passes the request on to the window.
        // Positions from the release itself, not through where the toolkit last heard the window
        // stands (under a window manager that can lag behind).
        const QPoint global = mouse->globalPosition().toPoint();
        const QPoint client = widget->mapTo(m_window, mouse->position().toPoint());
        QWidget* target = m_window->childAt(client);
        if (!target) target = m_window;
        while (target != m_window && target->testAttribute(Qt::WA_TransparentForMouseEvents))
            target = target->parentWidget();
        QCoreApplication::postEvent(
            target,
            new QContextMenuEvent(QContextMenuEvent::Mouse, target->mapFrom(m_window, client), global, kFromRelease));
        return false;
    }

    auto* request = static_cast<QContextMenuEvent*>(event);
    // The desktop's own mouse request comes with the press: the release makes ours instead.
    if (request->reason() == QContextMenuEvent::Mouse && !(request->modifiers() & kFromRelease)) return true;
    if (widget == m_window) {
        request->accept();
        guarded([this] { emit requested(); });
        return true;
    }
    return false; // the control acts first; an ignored request travels on to the window
}

} // namespace kit
