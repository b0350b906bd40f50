// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "Compositor.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include <qpa/qplatformnativeinterface.h>
#include <qpa/qplatformwindow.h>
#include <xcb/xcb.h>

#include <cstdlib>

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

WaylandCompositor g_waylandCompositor = WaylandCompositor::None;

// Whether a compositing manager draws the windows of the X display the program runs on: it owns
// the _NET_WM_CM_Sn selection of the screen.
bool x11CompositingManager()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return false;
    xcb_connection_t* connection = x11->connection();
    // The display's default screen, where the toolkit puts its windows.
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    const auto screen = native ? quintptr(native->nativeResourceForIntegration("x11screen")) : 0;
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, uint16_t(name.size()), name.constData()), nullptr);
    if (!atom) return false;
    const xcb_atom_t selection = atom->atom;
    std::free(atom);
    if (selection == XCB_ATOM_NONE) return false;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool owned = owner && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return owned;
}

} // namespace

WaylandCompositor waylandCompositor()
{
    return g_waylandCompositor;
}

void setWaylandCompositor(WaylandCompositor compositor)
{
    g_waylandCompositor = compositor;
}

bool compositorPlacesWindows()
{
    // "wayland", "wayland-egl", "wayland-brcm": every flavour of the Wayland plugin.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void keepModalWindowsInFront()
{
    // Measured under KWin and sway. GNOME's compositor keeps the question in front by itself;
    // there, as on a bare X11 desktop, the desktop's choice of focus is left alone.
    const WaylandCompositor compositor = waylandCompositor();
    if (compositor != WaylandCompositor::KWin && compositor != WaylandCompositor::Wlroots) return;
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, qGuiApp, [](QWindow* focused) {
        QWindow* modal = QGuiApplication::modalWindow();
        if (!focused || !modal || focused == modal) return;
        // A window the modal one opened itself (an error box over a question) is not blocked.
        for (const QWindow* w = focused; w; w = w->transientParent())
            if (w == modal) return;
        modal->requestActivate();
        // sway by default only marks a window that asks for the focus as urgent, but gives the
        // focus, in front of the others, to a window that appears: there the modal window is
        // shown anew.
        if (waylandCompositor() != WaylandCompositor::Wlroots || !compositorPlacesWindows()) return;
        if (QPlatformWindow* platform = modal->handle()) {
            platform->setVisible(false);
            platform->setVisible(true);
        }
    });
}

void prepareMaskedWindow(QWidget* window)
{
    // On a bare X11 server the shape extension cuts the window itself; an alpha channel would
    // only cost.
    if (!compositorPlacesWindows() && !x11CompositingManager()) return;
    window->setAttribute(Qt::WA_TranslucentBackground);
    new MaskEraser(window);
}

} // namespace kit
