// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// A small flat button with a 5 × 5 glyph that repeats while held: the first timed click after
// 400 ms, then one every 100 ms, paused while the pointer is off the button; the release over the
// button clicks once more. The right button starts the timer too but never clicks.
#pragma once

#include "Frame.h"

#include <QColor>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace kit {

struct RepeatButtonLook {
    QColor face = Qt::white; // normal face: the colour of the field it sits in
    QColor border = QColor::fromRgb(kFlatBorderColour);
    QColor hoverFace = QColor(0xEB, 0xEA, 0xE1);
    QColor downFace = QColor(0xD9, 0xD6, 0xC5);
};

class RepeatButton : public QWidget {
    Q_OBJECT
public:
    enum class ButtonState { Normal, Hover, Down };

    static constexpr int kFirstRepeatMs = 400;
    static constexpr int kRepeatMs = 100;

    // glyphTop: the glyph's top row inside the button; the glyph sits 3 pixels from the left.
    RepeatButton(const QImage& glyph, int glyphTop, const RepeatButtonLook& look, QWidget* parent = nullptr);

    void setGlyphTop(int top);

    ButtonState state() const;
    const QTimer& repeatTimer() const { return m_repeat; }
    // What the repeat timer runs at each expiry; public so tests can drive time themselves.
    void repeatTick();

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void click();
    void cancelHold();
    void setPointerInside(bool inside);

    QImage m_glyph;
    int m_glyphTop;
    RepeatButtonLook m_look;
    QTimer m_repeat;
    Qt::MouseButton m_heldButton = Qt::NoButton;
    bool m_pointerInside = false;
};

// The 5 × 5 glyphs: a black triangle 5 wide and 3 high, an empty row above and below it;
// olive (#808000) is the transparent colour of the stored bitmaps.
QImage flatUpGlyph();
QImage flatDownGlyph();

} // namespace kit
