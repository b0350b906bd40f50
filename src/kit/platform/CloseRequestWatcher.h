// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The desktop's close request for a window that a modal window blocks. The toolkit drops such a
// request, so a program asked to close by the system during a question would carry on; this
// watcher hands it to OnCloseRequest instead. Requests for an unblocked window are left alone.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace kit {

class CloseRequestWatcher : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit CloseRequestWatcher(QWidget* window);
    ~CloseRequestWatcher() override;
    CloseRequestWatcher(const CloseRequestWatcher&) = delete;
    CloseRequestWatcher& operator=(const CloseRequestWatcher&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // Whether the X11 event is the desktop's close request (WM_DELETE_WINDOW) for that window.
    static bool IsCloseRequest(const void* xcbEvent, unsigned window);

signals:
    void closeRequested();

private:
    QPointer<QWidget> m_window;
};

} // namespace kit
