// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// A one-line text box that cycles through its lines, cross-fading each line into the next over
// whatever lies beneath it.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

class QPainter;

namespace kit {

struct TextFaderSettings {
    bool Active = true; // starts cycling as soon as it is created
    QStringList Lines;
    int LineDelay = 1000;                       // ms a line stays fully shown
    int FadeDelay = 30;                         // ms between two fade steps
    int FadeStep = 4;                           // percentage points per fade step
    Qt::Alignment Alignment = Qt::AlignHCenter; // horizontal only; the block is always centred vertically
    bool WordWrap = false;
    bool Transparent = true; // false: the box is filled with Color
    QColor Color = Qt::white;
    QFont Font;
    QColor FontColor = Qt::black;
};

// Where the cycle stands. The cycle never ends: after the last line the first follows.
struct TextFaderState {
    static constexpr int NoLine = -1;
    static constexpr int StartInterval = 5; // ms from start to the first tick

    int LineIndex = NoLine;
    QString Current;
    QString Previous;
    int Progress = 100;           // how much of Current shows, in whole percent
    int Interval = StartInterval; // ms until the next tick

    bool operator==(const TextFaderState&) const = default;
};

// One timer tick: a fully shown line gives way to the next one, and the fade moves one step.
TextFaderState NextFaderState(const TextFaderState& state, const TextFaderSettings& settings);

// Mixes two frames of equal size channel by channel: current × progress ÷ 100 plus
// previous × (100 − progress) ÷ 100, each term rounded down.
QImage CrossFade(const QImage& current, const QImage& previous, int progress);

// Top of the text block in the box: the spare height halved, truncating toward zero, so a
// wrapped block taller than the box overhangs at both ends.
int FaderTextTop(int boxHeight, int blockHeight);

class TextFader : public QWidget {
    Q_OBJECT
public:
    // Re-arms the tick source: from now on a tick every `ms`. The default is the fader's own
    // timer; a test passes a recorder and calls TimerTick itself.
    using ArmTimer = std::function<void(int ms)>;

    explicit TextFader(TextFaderSettings settings, QWidget* parent = nullptr, ArmTimer armTimer = {});

    const TextFaderSettings& Settings() const { return m_settings; }
    const TextFaderState& State() const { return m_state; }

    // The timer's handler: advances the cycle and, when the fader can be seen, repaints it.
    void TimerTick();

    // The box as it is shown now, composed off-screen.
    QImage ComposeBox();

    // Where the text block of `text` goes in the box, measured with the fader's font and wrapping.
    QRect TextBlock(const QString& text) const;

    // Draws what lies beneath the box onto a painter whose origin is the box's top left. The
    // default draws the parent widgets and the siblings below the fader in the stacking order.
    std::function<void(QPainter& painter)> PaintBeneath;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintWidgetsBeneath(QPainter& painter);
    void DrawText(QImage& image, const QString& text) const;
    int TextFlags() const;

    TextFaderSettings m_settings;
    TextFaderState m_state;
    QTimer m_timer{this};
    ArmTimer m_armTimer;
};

} // namespace kit
