// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The arrow pair of a spin editor: up on the left, down on the right, 11 pixels wide each, the
// down button covering the up button's last column. A screen reader finds the two buttons under
// the spin editor itself, each a button it can press.
#pragma once

#include "RepeatButton.h"

#include <QWidget>

namespace kit {

class ArrowButtons : public QWidget {
    Q_OBJECT
public:
    static constexpr int kButtonWidth = 11;
    static constexpr int kWidth = 2 * kButtonWidth - 1;

    explicit ArrowButtons(const RepeatButtonLook& look, QWidget* parent = nullptr);

    RepeatButton* upButton() const { return m_up; }
    RepeatButton* downButton() const { return m_down; }

signals:
    void upClicked();
    void downClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    RepeatButton* m_up;
    RepeatButton* m_down;
};

} // namespace kit
