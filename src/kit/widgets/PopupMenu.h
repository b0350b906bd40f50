// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// A window's pop-up menu without entries: every context-menu request inside the window (a
// right-click, on its release; the menu key or Shift+F10) ends in requested(). Controls on the way
// may act first (a text field takes the focus and selects its text) and pass the request on.
#pragma once

#include <QObject>
#include <QPoint>

#include <functional>
#include <utility>

class QWidget;

namespace kit {

class PopupMenu : public QObject {
    Q_OBJECT
public:
    explicit PopupMenu(QWidget* window);

signals:
    // A right-click on the window itself (not on one of its controls), on the release.
    void requested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    std::pair<quint64, QPoint> m_lastRelease;
};

} // namespace kit
