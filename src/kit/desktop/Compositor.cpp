// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "Compositor.h"

#include <QAbstractNativeEventFilter>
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
#include <cstring>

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

// Whether the window is one the modal window blocks: neither the modal window itself nor one it
// opened (an error box over a question).
bool blockedBy(const QWindow* window, const QWindow* modal)
{
    for (const QWindow* w = window; w; w = w->transientParent())
        if (w == modal) return false;
    return true;
}

xcb_atom_t internedAtom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Asks the X11 window manager to activate the window as a pager or a task bar asks it, on the
// user's behalf, with the time of the user's last press or key.
void activateForTheUser(xcb_connection_t* connection, const QWindow* window, xcb_window_t active)
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    const xcb_atom_t activeWindow = internedAtom(connection, "_NET_ACTIVE_WINDOW");
    if (!native || activeWindow == XCB_ATOM_NONE) return;
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (auto n = quintptr(native->nativeResourceForIntegration("x11screen")); n > 0 && screens.rem > 1; --n)
        xcb_screen_next(&screens);
    if (!screens.data) return;

    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = xcb_window_t(window->winId());
    request.type = activeWindow;
    request.data.data32[0] = 2; // the source: a pager, for the user
    request.data.data32[1] = uint32_t(quintptr(native->nativeResourceForIntegration("appusertime")));
    request.data.data32[2] = active;
    xcb_send_event(connection, 0, screens.data->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(connection);
}

// Through XWayland, KWin gives the keyboard to the window the user clicks even when a question
// blocks it, and keeps the question in front. The toolkit then asks for the question's
// activation as an application asks, which KWin takes for focus stealing and refuses: the
// keyboard would stay with a window that takes no key. The question is asked for again, on the
// user's behalf (the click's), as soon as the blocked window has the focus.
class ModalFocusRelay : public QAbstractNativeEventFilter {
public:
    explicit ModalFocusRelay(xcb_connection_t* connection) : m_connection(connection) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & ~0x80) != XCB_FOCUS_IN) return false;
        const auto* focusIn = static_cast<const xcb_focus_in_event_t*>(message);
        if (focusIn->detail == XCB_NOTIFY_DETAIL_POINTER) return false;
        const QWindow* modal = QGuiApplication::modalWindow();
        if (!modal || !modal->handle()) return false;
        for (const QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window->handle() && xcb_window_t(window->winId()) == focusIn->event) {
                if (blockedBy(window, modal)) activateForTheUser(m_connection, modal, focusIn->event);
                break;
            }
        }
        return false; // the toolkit handles the focus as usual
    }

private:
    xcb_connection_t* m_connection;
};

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
    if (compositor == WaylandCompositor::KWin && !compositorPlacesWindows()) {
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 && x11->connection()) {
            static ModalFocusRelay relay(x11->connection());
            qGuiApp->installNativeEventFilter(&relay);
        }
    }
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, qGuiApp, [](QWindow* focused) {
        QWindow* modal = QGuiApplication::modalWindow();
        if (!focused || !modal || focused == modal) return;
        if (!blockedBy(focused, modal)) return;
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
