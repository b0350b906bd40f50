// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "WindowKeys.h"

#include "EventGuard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace kit {

WindowKeys::WindowKeys(QWidget* window) : QObject(window), m_window(window)
{
    qApp->installEventFilter(this);
}

void WindowKeys::bind(QKeyCombination key, std::function<void()> handler)
{
    m_bindings.push_back({key, std::move(handler)});
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    if (static_cast<QWidget*>(watched)->window() != m_window) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad's digits are the same keys. A digit counts with Shift held too: a French
    // keyboard reaches its digits with Shift (Ctrl+Shift+& is Ctrl+1 there). No other modifier
    // may be held.
    Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9) held &= ~Qt::ShiftModifier;
    for (const Binding& binding : m_bindings) {
        if (key->key() != binding.key.key() || held != binding.key.keyboardModifiers()) continue;
        guarded(binding.handler);
        return true;
    }
    return false;
}

} // namespace kit
