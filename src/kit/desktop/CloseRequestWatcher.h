// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The desktop's close request for a window that a modal window blocks. The toolkit drops such a
// request, so a program asked to close by the system during a question would carry on; this
// watcher announces it instead. Requests for an unblocked window are left alone. It sees the
// request as every windowing system hands it over (X11's WM_DELETE_WINDOW, Wayland's
// xdg_toplevel.close), before the toolkit drops it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QWindow;

namespace kit {

class CloseRequestWatcher : public QObject {
    Q_OBJECT
public:
    explicit CloseRequestWatcher(QWidget* window);
    ~CloseRequestWatcher() override;
    CloseRequestWatcher(const CloseRequestWatcher&) = delete;
    CloseRequestWatcher& operator=(const CloseRequestWatcher&) = delete;

    // Whether a close request for `target` is this watcher's to announce: it is the watched
    // window's, and a modal window other than it is open.
    bool claims(const QWindow* target) const;

signals:
    void closeRequested();

private:
    QPointer<QWidget> m_window;
};

} // namespace kit
