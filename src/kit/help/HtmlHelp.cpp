// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "HtmlHelp.h"

#include "EventGuard.h"
#include "HelpViewer.h"
#include "Placement.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace kit {

namespace {

std::vector<QPointer<HelpViewer>>& openViewers()
{
    static std::vector<QPointer<HelpViewer>> viewers;
    return viewers;
}

// The window a request came from, for the viewer to open over: the caller's, else the active
// window when it is not a viewer itself.
QWidget* requestingWindow(QWidget* caller)
{
    if (caller) return caller->window();
    QWidget* active = QApplication::activeWindow();
    return active && !qobject_cast<HelpViewer*>(active) ? active : nullptr;
}

// Where the desktop floats only owned windows, the viewer belongs to the window it opens over.
// Given each time the viewer is shown, before the desktop is told of it: the toolkit drops the
// transient parent of a window without a parent widget on the way.
class Owner : public QObject {
public:
    Owner(QWidget* viewer, QWidget* owner) : QObject(viewer), m_owner(owner) { viewer->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* viewer = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && m_owner && viewer->windowHandle())
            viewer->windowHandle()->setTransientParent(m_owner->windowHandle());
        return false;
    }

private:
    QPointer<QWidget> m_owner;
};

void giveOwner(HelpViewer* viewer, QWidget* over)
{
    if (over && companionWindowsOwned()) new Owner(viewer, over);
}

HelpViewer* viewerFor(QWidget* caller, const QString& path)
{
    auto& viewers = openViewers();
    std::erase_if(viewers, [](const QPointer<HelpViewer>& v) { return v.isNull(); });
    const auto found = std::find_if(viewers.begin(), viewers.end(),
                                    [&](const QPointer<HelpViewer>& v) { return v->fileName() == path; });
    if (found != viewers.end() && found->data()->failure().isEmpty()) return *found;

    // A failed window is tried again, since the file may have been put right meanwhile; it
    // stays, rather than flicker, while the file fails the same way.
    auto viewer = std::make_unique<HelpViewer>(path, caller);
    giveOwner(viewer.get(), requestingWindow(caller));
    if (found != viewers.end()) {
        if (viewer->failure() == found->data()->failure()) return *found;
        viewer->resize(found->data()->size());
        viewer->move(found->data()->pos());
        delete found->data();
        viewers.erase(found);
    } else {
        viewer->placeOver(requestingWindow(caller));
    }
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewers.emplace_back(viewer.get());
    return viewer.release();
}

void closeAll(QWidget* caller)
{
    // Taken out of the list first: closing a window may run code that asks for help again.
    std::vector<QPointer<HelpViewer>> viewers;
    std::swap(viewers, openViewers());
    for (QPointer<HelpViewer>& viewer : viewers) {
        if (viewer.isNull()) continue;
        if (caller && viewer->caller() != caller) {
            openViewers().push_back(viewer);
            continue;
        }
        // Deleted at once, not later: at program end no event loop is left to do it.
        delete viewer.data();
    }
}

} // namespace

QString helpFilePath(const QString& file, const QString& programFolder)
{
    if (QFileInfo(file).isAbsolute()) return QDir::cleanPath(file);
    return QDir::cleanPath(programFolder + u'/' + file);
}

QWidget* htmlHelp(QWidget* caller, const QString& file, const HelpRequest& request)
{
    if (request.kind() == HelpRequest::Kind::CloseAll) {
        closeAll(caller);
        return nullptr;
    }
    try {
        const QString path = helpFilePath(file, QCoreApplication::applicationDirPath());
        HelpViewer* viewer = viewerFor(caller, path);
        if (request.kind() == HelpRequest::Kind::Index)
            viewer->showIndex();
        else
            viewer->showContext(request.contextId());
        viewer->show();
        viewer->raise();
        viewer->activateWindow();
        return viewer;
    } catch (const std::exception& failure) {
        // Not the file's fault (memory, the window system): the usual error box.
        reportFailure(failure);
        return nullptr;
    }
}

} // namespace kit
