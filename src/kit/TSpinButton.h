// The arrow pair of a spin editor: up on the left, down on the right, 11 pixels wide each, the
// down button covering the up button's last column.
#pragma once

#include "kit/TTimerSpeedButton.h"

#include <QWidget>

#include <functional>

namespace kit {

class TSpinButton : public QWidget {
    Q_OBJECT
public:
    static constexpr int kButtonWidth = 11;
    static constexpr int kWidth = 2 * kButtonWidth - 1;

    explicit TSpinButton(const TSpeedButtonLook& look, QWidget* parent = nullptr);

    std::function<void()> OnUpClick;
    std::function<void()> OnDownClick;

    TTimerSpeedButton* UpButton() const { return m_up; }
    TTimerSpeedButton* DownButton() const { return m_down; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TTimerSpeedButton* m_up;
    TTimerSpeedButton* m_down;
};

} // namespace kit
