// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "CloseRequestWatcher.h"

#include "EventGuard.h"

#include <QApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace kit {

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 1, xcb_atom_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

struct CloseAtoms {
    xcb_atom_t Protocols = XCB_ATOM_NONE;
    xcb_atom_t DeleteWindow = XCB_ATOM_NONE;
};

const CloseAtoms& Atoms()
{
    static const CloseAtoms atoms = [] {
        CloseAtoms a;
        auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (xcb_connection_t* connection = x11 ? x11->connection() : nullptr) {
            a.Protocols = Atom(connection, "WM_PROTOCOLS");
            a.DeleteWindow = Atom(connection, "WM_DELETE_WINDOW");
        }
        return a;
    }();
    return atoms;
}

} // namespace

CloseRequestWatcher::CloseRequestWatcher(QWidget* window) : m_window(window)
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

CloseRequestWatcher::~CloseRequestWatcher()
{
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool CloseRequestWatcher::IsCloseRequest(const void* xcbEvent, unsigned window)
{
    const auto* event = static_cast<const xcb_generic_event_t*>(xcbEvent);
    if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
    const auto* message = static_cast<const xcb_client_message_event_t*>(xcbEvent);
    const CloseAtoms& atoms = Atoms();
    return message->window == window && message->format == 32 && atoms.Protocols != XCB_ATOM_NONE &&
           message->type == atoms.Protocols && message->data.data32[0] == atoms.DeleteWindow;
}

bool CloseRequestWatcher::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t" || !m_window || !m_window->testAttribute(Qt::WA_WState_Created))
        return false;
    if (!IsCloseRequest(message, unsigned(m_window->winId()))) return false;
    // Unblocked, the window closes as usual; blocked by a question, the request would be lost.
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == m_window) return false;
    Guarded([this] { emit closeRequested(); });
    return true;
}

} // namespace kit
