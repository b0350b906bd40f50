// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "TextFader.h"

#include "EventGuard.h"

#include <QFontMetrics>
#include <QList>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <utility>

namespace kit {

TextFaderState nextFaderState(const TextFaderState& state, const TextFaderSettings& settings)
{
    TextFaderState next = state;
    if (next.progress >= 100) {
        next.previous = next.current;
        const int count = static_cast<int>(settings.lines.size());
        if (count == 0) {
            next.lineIndex = TextFaderState::kNoLine;
            next.current.clear();
        } else {
            next.lineIndex = next.lineIndex < 0 || next.lineIndex >= count - 1 ? 0 : next.lineIndex + 1;
            next.current = settings.lines[next.lineIndex];
        }
        next.progress = 0;
        next.interval = settings.fadeDelay;
    }
    // A step below one would never reach the end of the fade and the cycle would stall.
    next.progress = std::min(100, next.progress + std::max(1, settings.fadeStep));
    if (next.progress >= 100) next.interval = settings.lineDelay;
    return next;
}

QImage crossFade(const QImage& current, const QImage& previous, int progress)
{
    const QImage cur = current.convertToFormat(QImage::Format_RGB32);
    const QImage prev = previous.convertToFormat(QImage::Format_RGB32);
    QImage out(cur.size(), QImage::Format_RGB32);
    out.setDevicePixelRatio(current.devicePixelRatio());
    const int rest = 100 - progress;
    for (int y = 0; y < out.height(); ++y) {
        const auto* c = reinterpret_cast<const QRgb*>(cur.constScanLine(y));
        const auto* p = reinterpret_cast<const QRgb*>(prev.constScanLine(y));
        auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Each term is rounded down on its own, as the frames were always mixed.
            o[x] = qRgb(qRed(c[x]) * progress / 100 + qRed(p[x]) * rest / 100,
                        qGreen(c[x]) * progress / 100 + qGreen(p[x]) * rest / 100,
                        qBlue(c[x]) * progress / 100 + qBlue(p[x]) * rest / 100);
        }
    }
    return out;
}

int faderTextTop(int boxHeight, int blockHeight)
{
    return (boxHeight - blockHeight) / 2;
}

TextFader::TextFader(TextFaderSettings settings, QWidget* parent, ArmTimer armTimer)
    : QWidget(parent), m_settings(std::move(settings)), m_armTimer(std::move(armTimer))
{
    // Every pixel of the box is painted from the composed frame, what lies beneath included.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    paintBeneath = [this](QPainter& painter) { paintWidgetsBeneath(painter); };
    if (!m_armTimer) {
        connect(&m_timer, &QTimer::timeout, this, [this] { guarded([this] { timerTick(); }); });
        m_armTimer = [this](int ms) { m_timer.start(ms); };
    }
    if (m_settings.cycling) m_armTimer(m_state.interval);
}

void TextFader::timerTick()
{
    const TextFaderState next = nextFaderState(m_state, m_settings);
    const bool rearm = next.interval != m_state.interval;
    const bool newLine = next.lineIndex != m_state.lineIndex || next.current != m_state.current;
    m_state = next;
    if (rearm) m_armTimer(m_state.interval);
    if (newLine) setAccessibleName(m_state.current);
    // A hidden fader keeps its cycle but composes nothing.
    if (isVisible()) repaint();
}

int TextFader::textFlags() const
{
    // No mnemonic flag: an "&" is an ordinary character.
    return static_cast<int>(m_settings.horizontalAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop |
           (m_settings.wordWrap ? Qt::TextWordWrap : 0);
}

QRect TextFader::textBlock(const QString& text) const
{
    const QFontMetrics metrics(m_settings.font);
    const QRect measured = metrics.boundingRect(QRect(0, 0, width(), 0), textFlags(), text);
    return QRect(0, faderTextTop(height(), measured.height()), width(), measured.height());
}

void TextFader::drawText(QImage& image, const QString& text) const
{
    if (text.isEmpty()) return;
    QPainter painter(&image);
    painter.setFont(m_settings.font);
    painter.setPen(m_settings.textColour);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.drawText(textBlock(text), textFlags(), text);
}

QImage TextFader::composeBox()
{
    const qreal ratio = devicePixelRatioF();
    QImage background(size() * ratio, QImage::Format_RGB32);
    background.setDevicePixelRatio(ratio);
    {
        QPainter painter(&background);
        if (m_settings.transparent) {
            paintBeneath(painter);
        } else {
            painter.fillRect(rect(), m_settings.background);
        }
    }
    if (m_state.progress >= 100) {
        drawText(background, m_state.current);
        return background;
    }
    QImage previous = background.copy();
    drawText(previous, m_state.previous);
    drawText(background, m_state.current);
    return crossFade(background, previous, m_state.progress);
}

void TextFader::paintWidgetsBeneath(QPainter& painter)
{
    QList<QWidget*> path; // from the window down to this fader
    for (QWidget* w = this; w; w = w->isWindow() ? nullptr : w->parentWidget()) path.prepend(w);
    if (path.size() == 1) {
        // A fader standing alone as a window has nothing beneath but its own window colour.
        painter.fillRect(rect(), palette().window());
        return;
    }
    // Each ancestor paints itself, then its children that lie below the path in the stacking
    // order, each with its own children; what lies above the fader is painted over it anyway.
    for (qsizetype i = 0; i + 1 < path.size(); ++i) {
        QWidget* ancestor = path[i];
        const QWidget* onPath = path[i + 1];
        const QRect box(mapTo(ancestor, QPoint(0, 0)), size());
        const RenderFlags own = ancestor->isWindow() ? DrawWindowBackground : RenderFlags();
        const QRect source = box & ancestor->rect();
        if (!source.isEmpty()) ancestor->render(&painter, source.topLeft() - box.topLeft(), QRegion(source), own);
        for (QObject* child : ancestor->children()) {
            if (child == onPath) break;
            auto* sibling = qobject_cast<QWidget*>(child);
            if (!sibling || sibling->isWindow() || !sibling->isVisibleTo(ancestor)) continue;
            const QRect part = box.translated(-sibling->pos()) & sibling->rect();
            if (part.isEmpty()) continue;
            sibling->render(&painter, part.topLeft() + sibling->pos() - box.topLeft(), QRegion(part), DrawChildren);
        }
    }
}

void TextFader::paintEvent(QPaintEvent*)
{
    const QImage frame = composeBox();
    QPainter painter(this);
    painter.drawImage(0, 0, frame);
}

} // namespace kit
