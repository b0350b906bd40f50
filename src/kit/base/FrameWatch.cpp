// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "FrameWatch.h"

#include <QEvent>
#include <QWidget>

namespace kit {

namespace {
// How often, and how many times, the frame is looked for after a show: a second in all.
constexpr int kCheckInterval = 20;
constexpr int kChecks = 50;
} // namespace

FrameWatch::FrameWatch(QWidget* window, std::function<void()> framed)
    : QObject(window), m_window(window), m_framed(std::move(framed))
{
    m_timer.setInterval(kCheckInterval);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (--m_checksLeft <= 0) m_timer.stop();
        check();
    });
    window->installEventFilter(this);
}

void FrameWatch::restart()
{
    m_seen = false;
    // A window already on the screen gets no further show: it is looked at from now on.
    if (m_window->isVisible()) {
        m_checksLeft = kChecks;
        m_timer.start();
    } else {
        m_timer.stop();
    }
}

bool FrameWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && !m_seen) {
        switch (event->type()) {
        case QEvent::Show:
            // Sent before the window reaches the screen: looked at once it has.
            m_checksLeft = kChecks;
            m_timer.start();
            QMetaObject::invokeMethod(
                this, [this] { check(); }, Qt::QueuedConnection);
            break;
        case QEvent::WindowActivate:
        case QEvent::Move:
        case QEvent::Resize:
            check();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void FrameWatch::check()
{
    if (m_seen) return;
    if (m_window->frameGeometry().size() == m_window->size()) return;
    m_seen = true;
    m_timer.stop();
    m_framed();
}

} // namespace kit
