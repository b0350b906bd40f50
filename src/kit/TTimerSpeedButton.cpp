#include "kit/TTimerSpeedButton.h"

#include "kit/EventGuard.h"
#include "kit/Frame.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace kit {

namespace {

constexpr QRgb kOlive = 0xFF808000;
constexpr int kGlyphLeft = 3;

QImage TriangleGlyph(bool apexUp)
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

QImage FlatUpGlyph() { return TriangleGlyph(true); }
QImage FlatDownGlyph() { return TriangleGlyph(false); }

TTimerSpeedButton::TTimerSpeedButton(const QImage& glyph, int glyphTop, const TSpeedButtonLook& look,
                                     QWidget* parent)
    : QWidget(parent), m_glyphTop(glyphTop), m_look(look)
{
    // The bitmap's bottom-left colour is transparent.
    m_glyph = glyph.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = m_glyph.pixel(0, m_glyph.height() - 1);
    for (int y = 0; y < m_glyph.height(); ++y)
        for (int x = 0; x < m_glyph.width(); ++x)
            if (m_glyph.pixel(x, y) == transparent) m_glyph.setPixel(x, y, 0);

    setFocusPolicy(Qt::NoFocus); // pressing an arrow never moves the keyboard focus
    setAttribute(Qt::WA_OpaquePaintEvent); // face and frame cover every pixel
    setCursor(Qt::ArrowCursor);
    m_repeat.setInterval(kFirstRepeatMs);
    connect(&m_repeat, &QTimer::timeout, this, &TTimerSpeedButton::RepeatTick);
}

void TTimerSpeedButton::SetGlyphTop(int top)
{
    m_glyphTop = top;
    update();
}

TTimerSpeedButton::TState TTimerSpeedButton::State() const
{
    if (m_heldButton == Qt::LeftButton) return m_pointerInside ? TState::Down : TState::Hover;
    if (m_pointerInside && isActiveWindow()) return TState::Hover;
    return TState::Normal;
}

void TTimerSpeedButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    const TState state = State();
    const QColor face = state == TState::Down    ? m_look.DownFace
                        : state == TState::Hover ? m_look.HoverFace
                                                 : m_look.Face;
    p.fillRect(rect(), face);

    if (state == TState::Normal) {
        DrawFrame(p, rect(), m_look.Border, m_look.Border);
    } else {
        const QColor light = Qt::white, dark = Qt::black;
        DrawFrame(p, rect(), state == TState::Down ? dark : light, state == TState::Down ? light : dark);
    }
    const int shift = state == TState::Down ? 1 : 0;
    p.drawImage(kGlyphLeft + shift, m_glyphTop + shift, m_glyph);
}

void TTimerSpeedButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
    if (m_heldButton != Qt::NoButton) return;
    m_heldButton = event->button();
    SetPointerInside(rect().contains(event->position().toPoint()));
    m_repeat.setInterval(kFirstRepeatMs);
    m_repeat.start();
    update();
}

void TTimerSpeedButton::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void TTimerSpeedButton::mouseMoveEvent(QMouseEvent* event)
{
    SetPointerInside(rect().contains(event->position().toPoint()));
}

void TTimerSpeedButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != m_heldButton) return;
    const bool overButton = rect().contains(event->position().toPoint());
    const bool wasLeft = m_heldButton == Qt::LeftButton;
    m_heldButton = Qt::NoButton;
    m_repeat.stop();
    SetPointerInside(overButton);
    update();
    if (wasLeft && overButton) Guarded([this] { Click(); });
    // A right release is not consumed: the window's context-menu request follows it.
    if (!wasLeft) event->ignore();
}

void TTimerSpeedButton::CancelHold()
{
    m_heldButton = Qt::NoButton;
    m_repeat.stop();
    update();
}

void TTimerSpeedButton::RepeatTick()
{
    // A hold ends when its release can no longer arrive: the button is no longer down (the
    // release went elsewhere), or a modal window (a question, the error box) has taken the input.
    // Without this, a failing step would open one error box per tick.
    const QWidget* modal = QApplication::activeModalWidget();
    if (!(QGuiApplication::mouseButtons() & m_heldButton) || (modal && modal != window())) {
        CancelHold();
        return;
    }
    if (m_repeat.interval() != kRepeatMs) m_repeat.setInterval(kRepeatMs);
    if (m_heldButton == Qt::LeftButton && m_pointerInside) Guarded([this] { Click(); });
}

void TTimerSpeedButton::Click()
{
    if (OnClick) OnClick();
}

void TTimerSpeedButton::SetPointerInside(bool inside)
{
    if (m_pointerInside == inside) return;
    m_pointerInside = inside;
    update();
}

void TTimerSpeedButton::enterEvent(QEnterEvent* event)
{
    SetPointerInside(true);
    QWidget::enterEvent(event);
}

void TTimerSpeedButton::leaveEvent(QEvent* event)
{
    if (m_heldButton == Qt::NoButton) SetPointerInside(false);
    QWidget::leaveEvent(event);
}

} // namespace kit
