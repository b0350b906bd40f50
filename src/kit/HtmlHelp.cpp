#include "kit/HtmlHelp.h"

#include "kit/EventGuard.h"
#include "kit/TChmFile.h"
#include "kit/THHViewer.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <vector>

namespace kit {

namespace {

std::vector<QPointer<THHViewer>>& Viewers()
{
    static std::vector<QPointer<THHViewer>> viewers;
    return viewers;
}

THHViewer* ViewerFor(QWidget* caller, const QString& path)
{
    auto& viewers = Viewers();
    std::erase_if(viewers, [](const QPointer<THHViewer>& v) { return v.isNull(); });
    for (const QPointer<THHViewer>& viewer : viewers) {
        if (viewer->FileName() == path) return viewer;
    }
    auto viewer = std::make_unique<THHViewer>(std::make_unique<TChmFile>(path), caller);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewers.emplace_back(viewer.get());
    return viewer.release();
}

void CloseAll(QWidget* caller)
{
    // Taken out of the list first: closing a window may run code that asks for help again.
    std::vector<QPointer<THHViewer>> viewers;
    std::swap(viewers, Viewers());
    for (QPointer<THHViewer>& viewer : viewers) {
        if (viewer.isNull()) continue;
        if (caller && viewer->Caller() != caller) {
            Viewers().push_back(viewer);
            continue;
        }
        // Deleted at once, not later: at program end no event loop is left to do it.
        delete viewer.data();
    }
}

} // namespace

QWidget* HtmlHelp(QWidget* caller, const QString& file, int command, quintptr data)
{
    if (command == HH_CLOSE_ALL) {
        CloseAll(caller);
        return nullptr;
    }
    if (command != HH_DISPLAY_INDEX && command != HH_HELP_CONTEXT) return nullptr;
    try {
        const QString path = QDir::cleanPath(QFileInfo(file).absoluteFilePath());
        THHViewer* viewer = ViewerFor(caller, path);
        if (command == HH_DISPLAY_INDEX) viewer->ShowIndex();
        else viewer->ShowContext(data);
        viewer->show();
        viewer->raise();
        viewer->activateWindow();
        return viewer;
    } catch (const std::exception& failure) {
        ReportFailure(failure);
        return nullptr;
    }
}

} // namespace kit
