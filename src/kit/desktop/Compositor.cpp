// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "Compositor.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace kit {

namespace {

// Lies over every other element of its window and clears, after they have painted, whatever they
// painted outside the window's mask. A window's own mask clips neither its background nor its
// elements' painting; only the shape extension of X11 hides what lies outside.
class MaskEraser : public QWidget {
public:
    explicit MaskEraser(QWidget* window) : QWidget(window)
    {
        setObjectName(QStringLiteral("MaskEraser"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(window->rect());
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != parent()) return false;
        switch (event->type()) {
        case QEvent::ChildAdded: // elements created later stack above: stay on top of them
        case QEvent::Show:
            raise();
            break;
        case QEvent::Resize:
            setGeometry(parentWidget()->rect());
            break;
        default:
            break;
        }
        return false;
    }

    void paintEvent(QPaintEvent* event) override
    {
        const QRegion mask = parentWidget()->mask();
        if (mask.isEmpty()) return;
        const QRegion outside = (QRegion(rect()) - mask) & event->region();
        if (outside.isEmpty()) return;
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        for (const QRect& r : outside) painter.fillRect(r, Qt::transparent);
    }
};

} // namespace

bool compositorPlacesWindows()
{
    // "wayland", "wayland-egl", "wayland-brcm": every flavour of the Wayland plugin.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void prepareMaskedWindow(QWidget* window)
{
    // On X11 the shape extension cuts the window itself; an alpha channel would only cost.
    if (!compositorPlacesWindows()) return;
    window->setAttribute(Qt::WA_TranslucentBackground);
    new MaskEraser(window);
}

} // namespace kit
