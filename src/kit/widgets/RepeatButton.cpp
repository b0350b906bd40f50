// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "RepeatButton.h"

#include "EventGuard.h"
#include "Frame.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace kit {

namespace {

// Draws a small arrow button that clicks repeatedly while the left button is held. A press records
// the held button and starts the timer, ticks click as long as the pointer is inside, and a
// release inside adds one last click. The held button and the pointer-inside flag are shared by
// all the mouse handlers and also select the look that is painted. A right-button hold runs the
// same course but never clicks.
constexpr QRgb kOlive = 0xFF808000;
constexpr int kGlyphLeft = 3;

// Draws a black triangle in rows 1 to 3 of an olive square. Pointing up, it covers only x = 2 in
// its first row and x = 0 to 4 in its last. Row 4 stays olive, so the bottom-left pixel holds the
// background colour that the constructor clears.
QImage triangleGlyph(bool apexUp)
{
    QImage glyph(5, 5, QImage::Format_ARGB32);
    glyph.fill(kOlive);
    for (int row = 0; row < 3; ++row) {
        const int halfWidth = apexUp ? row : 2 - row; // 0, 1, 2 pixels either side of the centre
        for (int x = 2 - halfWidth; x <= 2 + halfWidth; ++x) glyph.setPixel(x, 1 + row, 0xFF000000);
    }
    return glyph;
}

} // namespace

QImage flatUpGlyph()
{
    return triangleGlyph(true);
}
QImage flatDownGlyph()
{
    return triangleGlyph(false);
}

RepeatButton::RepeatButton(const QImage& glyph, int glyphTop, const RepeatButtonLook& look, QWidget* parent)
    : QWidget(parent), m_glyphTop(glyphTop), m_look(look)
{
    // The bitmap's bottom-left colour is transparent.
    m_glyph = glyph.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = m_glyph.pixel(0, m_glyph.height() - 1);
    for (int y = 0; y < m_glyph.height(); ++y)
        for (int x = 0; x < m_glyph.width(); ++x)
            if (m_glyph.pixel(x, y) == transparent) m_glyph.setPixel(x, y, 0);

    setFocusPolicy(Qt::NoFocus);           // pressing an arrow never moves the keyboard focus
    setAttribute(Qt::WA_OpaquePaintEvent); // face and frame cover every pixel
    setCursor(Qt::ArrowCursor);
    m_repeat.setInterval(kFirstRepeatMs);
    connect(&m_repeat, &QTimer::timeout, this, &RepeatButton::repeatTick);
}

void RepeatButton::setGlyphTop(int top)
{
    m_glyphTop = top;
    update();
}

// A left hold dragged off the button shows the hover look, not the normal one, and returns to the
// down look when the pointer comes back.
RepeatButton::ButtonState RepeatButton::state() const
{
    if (m_heldButton == Qt::LeftButton) return m_pointerInside ? ButtonState::Down : ButtonState::Hover;
    if (m_pointerInside && isActiveWindow()) return ButtonState::Hover;
    return ButtonState::Normal;
}

void RepeatButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    const ButtonState current = state();
    const QColor face = current == ButtonState::Down    ? m_look.downFace
                        : current == ButtonState::Hover ? m_look.hoverFace
                                                        : m_look.face;
    p.fillRect(rect(), face);

    if (current == ButtonState::Normal) {
        drawFrame(p, rect(), m_look.border, m_look.border);
    } else {
        const QColor light = Qt::white, dark = Qt::black;
        drawFrame(p, rect(), current == ButtonState::Down ? dark : light, current == ButtonState::Down ? light : dark);
    }
    const int shift = current == ButtonState::Down ? 1 : 0;
    p.drawImage(kGlyphLeft + shift, m_glyphTop + shift, m_glyph);
}

void RepeatButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
    // The first button pressed owns the hold; a second one is ignored until that hold ends.
    if (m_heldButton != Qt::NoButton) return;
    m_heldButton = event->button();
    setPointerInside(rect().contains(event->position().toPoint()));
    // An earlier hold may have left the timer at the shorter repeat interval.
    m_repeat.setInterval(kFirstRepeatMs);
    m_repeat.start();
    update();
}

// The second press of a quick pair arrives as a double-click, so it is treated as a press to keep
// fast clicking from losing steps.
void RepeatButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void RepeatButton::mouseMoveEvent(QMouseEvent* event)
{
    setPointerInside(rect().contains(event->position().toPoint()));
}

void RepeatButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != m_heldButton) return;
    const bool overButton = rect().contains(event->position().toPoint());
    const bool wasLeft = m_heldButton == Qt::LeftButton;
    // The hold is ended before the click is emitted, so whatever the click sets off finds the
    // timer stopped and no button held.
    m_heldButton = Qt::NoButton;
    m_repeat.stop();
    setPointerInside(overButton);
    update();
    if (wasLeft && overButton) guarded([this] { click(); });
    // A right release is not consumed: the window's context-menu request follows it.
    if (!wasLeft) event->ignore();
}

void RepeatButton::cancelHold()
{
    // With no button recorded, a release that arrives later matches nothing and cannot click.
    m_heldButton = Qt::NoButton;
    m_repeat.stop();
    update();
}

void RepeatButton::repeatTick()
{
    // A hold ends when its release can no longer arrive: the button is no longer down (the
    // release went elsewhere), or a modal window (a question, the error box) has taken the input.
    // Without this, a failing step would open one error box per tick.
    const QWidget* modal = QApplication::activeModalWidget();
    if (!(QGuiApplication::mouseButtons() & m_heldButton) || (modal && modal != window())) {
        cancelHold();
        return;
    }
    // The first tick switches from the initial delay to the repeat rate. Later ticks leave the
    // interval alone, since setting it restarts a running timer.
    if (m_repeat.interval() != kRepeatMs) m_repeat.setInterval(kRepeatMs);
    if (m_heldButton == Qt::LeftButton && m_pointerInside) guarded([this] { click(); });
}

void RepeatButton::click()
{
    emit clicked();
}

void RepeatButton::setPointerInside(bool inside)
{
    if (m_pointerInside == inside) return;
    m_pointerInside = inside;
    update();
}

void RepeatButton::enterEvent(QEnterEvent* event)
{
    setPointerInside(true);
    QWidget::enterEvent(event);
}

void RepeatButton::leaveEvent(QEvent* event)
{
    // During a hold, the move and release positions decide whether the pointer is inside, so a
    // leave event does not count.
    if (m_heldButton == Qt::NoButton) setPointerInside(false);
    QWidget::leaveEvent(event);
}

} // namespace kit
