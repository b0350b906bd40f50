// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "CloseRequestWatcher.h"

#include "EventGuard.h"

#include <QApplication>
#include <QList>
#include <QWindow>

// The one place where the program reaches into the toolkit's private interface: a close request
// for a blocked window is dropped before any public event, filter or native filter sees it.
#include <qpa/qwindowsysteminterface_p.h>

namespace kit {

namespace {

// Sees every event of the windowing system before the toolkit handles it. The toolkit keeps one
// such handler, so all watchers share this one.
class CloseRequestHandler : public QWindowSystemEventHandler {
public:
    static CloseRequestHandler& instance()
    {
        static CloseRequestHandler handler;
        return handler;
    }

    void add(CloseRequestWatcher* watcher)
    {
        if (m_watchers.isEmpty()) QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
        m_watchers.append(watcher);
    }

    void remove(CloseRequestWatcher* watcher)
    {
        m_watchers.removeAll(watcher);
        if (m_watchers.isEmpty()) QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(this);
    }

    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent* event) override
    {
        if (event->type == QWindowSystemInterfacePrivate::Close) {
            const QWindow* target = static_cast<QWindowSystemInterfacePrivate::CloseEvent*>(event)->window.data();
            for (CloseRequestWatcher* watcher : std::as_const(m_watchers)) {
                if (!watcher->claims(target)) continue;
                guarded([watcher] { emit watcher->closeRequested(); });
                return true;
            }
        }
        return QWindowSystemEventHandler::sendEvent(event);
    }

private:
    QList<CloseRequestWatcher*> m_watchers;
};

} // namespace

CloseRequestWatcher::CloseRequestWatcher(QWidget* window) : m_window(window)
{
    CloseRequestHandler::instance().add(this);
}

CloseRequestWatcher::~CloseRequestWatcher()
{
    CloseRequestHandler::instance().remove(this);
}

bool CloseRequestWatcher::claims(const QWindow* target) const
{
    if (!target || !m_window || m_window->windowHandle() != target) return false;
    // Unblocked, the window closes as usual; blocked by a question, the request would be lost.
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && modal != m_window;
}

} // namespace kit
