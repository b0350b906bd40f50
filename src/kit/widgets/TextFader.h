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
    bool cycling = true; // cycles from the moment it is created
    QStringList lines;
    int lineDelay = 1000;                                 // ms a line stays fully shown
    int fadeDelay = 30;                                   // ms between two fade steps
    int fadeStep = 4;                                     // percentage points per fade step
    Qt::Alignment horizontalAlignment = Qt::AlignHCenter; // the block is always centred vertically
    bool wordWrap = false;
    bool transparent = true; // false: the box is filled with the background colour
    QColor background = Qt::white;
    QFont font;
    QColor textColour = Qt::black;
};

// Where the cycle stands. The cycle never ends: after the last line the first follows.
struct TextFaderState {
    static constexpr int kNoLine = -1;
    static constexpr int kStartInterval = 5; // ms from start to the first tick

    int lineIndex = kNoLine;
    QString current;
    QString previous;
    int progress = 100;            // how much of the current line shows, in whole percent
    int interval = kStartInterval; // ms until the next tick

    bool operator==(const TextFaderState&) const = default;
};

// One timer tick: a fully shown line gives way to the next one, and the fade moves one step.
TextFaderState nextFaderState(const TextFaderState& state, const TextFaderSettings& settings);

// Mixes two frames of equal size channel by channel: current × progress ÷ 100 plus
// previous × (100 − progress) ÷ 100, each term rounded down.
QImage crossFade(const QImage& current, const QImage& previous, int progress);

// Top of the text block in the box: the spare height halved, truncating toward zero, so a
// wrapped block taller than the box overhangs at both ends.
int faderTextTop(int boxHeight, int blockHeight);

class TextFader : public QWidget {
    Q_OBJECT
public:
    // Re-arms the tick source: from now on a tick every `ms`. The default is the fader's own
    // timer; a test passes a recorder and calls timerTick itself.
    using ArmTimer = std::function<void(int ms)>;

    explicit TextFader(TextFaderSettings settings, QWidget* parent = nullptr, ArmTimer armTimer = {});

    const TextFaderSettings& settings() const { return m_settings; }
    const TextFaderState& state() const { return m_state; }

    // The timer's handler: advances the cycle and, when the fader can be seen, repaints it.
    void timerTick();

    // The box as it is shown now, composed off-screen.
    QImage composeBox();

    // Where the text block of `text` goes in the box, measured with the fader's font and wrapping.
    QRect textBlock(const QString& text) const;

    // Draws what lies beneath the box onto a painter whose origin is the box's top left. The
    // default draws the parent widgets and the siblings below the fader in the stacking order.
    std::function<void(QPainter& painter)> paintBeneath;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintWidgetsBeneath(QPainter& painter);
    void drawText(QImage& image, const QString& text) const;
    int textFlags() const;

    TextFaderSettings m_settings;
    TextFaderState m_state;
    QTimer m_timer{this};
    ArmTimer m_armTimer;
};

} // namespace kit
