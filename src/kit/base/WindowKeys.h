// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Keys of a window's own: a key pressed with its exact modifiers anywhere in the window (any of
// its widgets having the focus) runs its handler and goes no further; a digit also with Shift,
// which a French keyboard needs to reach it. Keys pressed in another
// window, a question over it included, are left alone. Seen before the focused widget sees them,
// as the F1 key is.
#pragma once

#include <QKeyCombination>
#include <QObject>

#include <functional>
#include <vector>

class QWidget;

namespace kit {

class WindowKeys : public QObject {
public:
    explicit WindowKeys(QWidget* window);

    // A failure inside the handler reaches the error box (EventGuard).
    void bind(QKeyCombination key, std::function<void()> handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Binding {
        QKeyCombination key;
        std::function<void()> handler;
    };
    QWidget* m_window;
    std::vector<Binding> m_bindings;
};

} // namespace kit
